// Saving and loading on disk: the saved bytes, replacing a file only once the new one is
// complete, and what a load does with a path that cannot be read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/derivation.h"
#include "settings_file/settings_file.h"
#include "settings_file/state_fields.h"

namespace kalvor {
namespace {

namespace fs = std::filesystem;

// GoogleTest makes a new fixture object for each test, so each gets a folder of its own. The
// process id and test name in the folder name keep test processes running at the same time apart.
class SettingsOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ =
        fs::temp_directory_path() / ("kalvor-settings-" + std::to_string(::getpid()) + "-" + std::string(info->name()));
    // A crashed run with the same process id may have left files here, and they would show up in
    // FolderEntries.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  // A path that cannot be opened yields an empty string, so a missing file and an empty one look
  // alike here. Binary mode keeps each "\r\n" as it is on disk.
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

  // Sorted because directory_iterator gives no fixed order. Subfolders are listed by name but not
  // entered.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

TEST_F(SettingsOnDisk, SaveWritesTheTextAndLeavesNothingElse) {
  SimulationState state = MakeDefaultState();
  state.Guide.m = 3;
  // The load derives from kz after reading m=3, so the saved state needs the same derivation for
  // its derived fields to match at the end.
  ASSERT_TRUE(DeriveFromKz(state).Ok);
  const std::string path = PathOf("kalvor.kcf");
  Write(path, std::string(5000, 'x'));  // a longer old file must leave no tail

  const SettingsFileResult result = SaveSettingsFile(state, path);
  EXPECT_EQ(result.Status, SettingsFileStatus::Done);
  EXPECT_TRUE(result.Messages.empty());
  EXPECT_FALSE(result.Repaint);
  EXPECT_EQ(Contents(path), WriteSettingsText(state));
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kalvor.kcf"});

  SimulationState loaded = MakeDefaultState();
  const SettingsFileResult load = LoadSettingsFile(loaded, path);
  EXPECT_EQ(load.Status, SettingsFileStatus::Done);
  EXPECT_TRUE(load.Repaint);
  // Equality to the bit requires every stored real to survive rounding to 15 significant digits.
  // Legend and ColorLegend are not stored; they match because both states start from the defaults.
  EXPECT_EQ(test::DifferingFields(loaded, state), test::NoField);
}

TEST_F(SettingsOnDisk, SaveOntoAFolderFailsAndChangesNothing) {
  const std::string path = PathOf("kalvor.kcf");
  fs::create_directory(path);
  Write(PathOf("kalvor.kcf/inside"), "kept");

  const SettingsFileResult result = SaveSettingsFile(MakeDefaultState(), path);
  EXPECT_EQ(result.Status, SettingsFileStatus::CannotOpen);
  EXPECT_EQ(result.Messages, std::vector<std::string>{"Error opening file:" + path});
  EXPECT_TRUE(fs::is_directory(path));
  // The file inside proves that the folder was not emptied or replaced on the way to the error.
  EXPECT_EQ(Contents(PathOf("kalvor.kcf/inside")), "kept");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kalvor.kcf"});
}

TEST_F(SettingsOnDisk, SaveIntoAMissingFolderFails) {
  const std::string path = PathOf("missing/kalvor.kcf");
  const SettingsFileResult result = SaveSettingsFile(MakeDefaultState(), path);
  EXPECT_EQ(result.Status, SettingsFileStatus::CannotOpen);
  EXPECT_EQ(result.Messages, std::vector<std::string>{"Error opening file:" + path});
  // The missing folder must not be created as a side effect.
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{});
}

// A write that fails half way, as on a full disk: the file size limit stops the temporary
// file after a few bytes, also for root.
TEST_F(SettingsOnDisk, WriteFailingHalfWayKeepsTheOldFile) {
  const std::string path = PathOf("kalvor.kcf");
  Write(path, "previous settings");
  const std::string fresh = PathOf("fresh.kcf");

  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  // Only the soft limit drops. The hard limit stays, so the old value can be restored without
  // privileges.
  small.rlim_cur = 100;
  // By default SIGXFSZ ends the process; ignored, it lets the write return an error that the save
  // can report.
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // Both results are collected before any expectation runs, because the limit covers the whole
  // process and would also hit test output redirected to a file.
  const SettingsFileResult result = SaveSettingsFile(MakeDefaultState(), path);
  const SettingsFileResult freshResult = SaveSettingsFile(MakeDefaultState(), fresh);
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(result.Status, SettingsFileStatus::WriteError);
  EXPECT_EQ(result.Messages, std::vector<std::string>{"Error writing file:" + path});
  EXPECT_EQ(Contents(path), "previous settings");
  // A save that fails creates no file either.
  EXPECT_EQ(freshResult.Status, SettingsFileStatus::WriteError);
  // A temporary file left by either save would be listed here.
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kalvor.kcf"});
}

TEST_F(SettingsOnDisk, SaveThroughALinkWritesTheLinkedFile) {
  const std::string target = PathOf("real.kcf");
  const std::string link = PathOf("link.kcf");
  Write(target, "old");
  // A relative link target is resolved from the link's own folder, so "real.kcf" means the file
  // beside it.
  fs::create_symlink("real.kcf", link);

  EXPECT_EQ(SaveSettingsFile(MakeDefaultState(), link).Status, SettingsFileStatus::Done);
  // Renaming a new file onto the link's own path would replace the link and leave the target old.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Contents(target), WriteSettingsText(MakeDefaultState()));
}

TEST_F(SettingsOnDisk, LoadOfAPathThatCannotBeReadChangesNothing) {
  // On Linux a folder can be opened for reading and fails only at the first read, yet it must be
  // reported as CannotOpen, not ReadError.
  for (const std::string& path : {PathOf("missing.kcf"), folder_.string()}) {
    SCOPED_TRACE(path);
    SimulationState state = MakeDefaultState();
    state.Guide.FreeWavelength = 0.5;  // a derivation would change it
    const SimulationState before = state;
    const SettingsFileResult result = LoadSettingsFile(state, path);
    EXPECT_EQ(result.Status, SettingsFileStatus::CannotOpen);
    EXPECT_EQ(result.Messages, std::vector<std::string>{"Error opening file:" + path});
    EXPECT_FALSE(result.Repaint);
    EXPECT_EQ(test::DifferingFields(state, before), test::NoField);
  }
}

}  // namespace
}  // namespace kalvor
