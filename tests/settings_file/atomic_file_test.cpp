// Writing and loading on a real file system where it goes wrong: FIFOs, devices, planted
// links, folders that refuse writes, a full file system. Whatever happens, the old file stays
// byte for byte and nothing blocks.
#include "settings_file/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "settings_file/settings_file.h"
#include "settings_file/state_fields.h"

namespace kalvor {
namespace {

namespace fs = std::filesystem;

// OldText and NewText differ and neither is empty, so one look at a file's contents tells whether
// a write took effect, left the file alone or emptied it.
const std::string OldText = "the old file, which must survive\n";
const std::string NewText = "new contents\n";

// Gives each test a folder of its own and clears it away afterwards. Tests build paths with
// PathOf, and mounts_ lists what TearDown has to detach before the folder can go.
class FilesOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep parallel runs apart. An earlier run that had the
    // same id may have left a folder, so it is removed before the new one is made.
    folder_ = fs::temp_directory_path() / ("kalvor-files-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // A test's name source may capture that test's locals by reference. It has to be dropped here,
    // before a later write calls it after those locals are gone.
    SetTemporaryNameSourceForTesting({});
    // Mounts go first, because a mount point cannot be removed while something is mounted on it.
    // MNT_DETACH also works while the mount is still busy.
    for (const std::string& mount : mounts_) ::umount2(mount.c_str(), MNT_DETACH);
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder_, ignored);
  }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, so a comparison with OldText or
    // NewText fails instead of throwing.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The stream is a temporary that closes at the end of the statement, so the bytes are in the
  // file before the next call looks at it. An existing file is truncated.
  static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

  std::vector<std::string> Entries(const std::string& folder) const {
    std::vector<std::string> names;
    // The iterator also yields names that start with a dot, so a leftover temporary file shows up
    // in the list. Its order is unspecified, hence the sort.
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // A small tmpfs at name, for root only; empty when it cannot be mounted here.
  std::string MountTmpfs(const std::string& name, const char* options) {
    const std::string path = PathOf(name);
    fs::create_directory(path);
    // A path goes into mounts_ after a successful mount and not before, so TearDown never detaches
    // something that was not mounted here.
    if (::geteuid() != 0 || ::mount("tmpfs", path.c_str(), "tmpfs", 0, options) != 0) return {};
    mounts_.push_back(path);
    return path;
  }

  fs::path folder_;
  std::vector<std::string> mounts_;
};

TEST_F(FilesOnDisk, ReplacesARegularFileKeepingOwnerAndPermissionsAndLeavesNoTemporaryFile) {
  const std::string path = PathOf("picture.png");
  // The old contents are far longer than the 13 bytes of NewText, so a write over the old bytes
  // without truncation would leave a visible tail.
  Write(path, std::string(10000, 'x'));
  // chmod sets the mode regardless of the umask, so the 0640 expected below does not depend on the
  // environment.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const FileWriteResult result = WriteFileAtomically(path, NewText);
  EXPECT_EQ(result.Status, FileWriteStatus::Done);
  EXPECT_EQ(Contents(path), NewText);
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
  // As root, a file of another user stays that user's.
  if (::geteuid() == 0) {
    // Numeric ids need no matching accounts on the machine.
    ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0);
    ASSERT_EQ(WriteFileAtomically(path, OldText).Status, FileWriteStatus::Done);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 5678u);
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
  EXPECT_EQ(Entries(folder_.string()), std::vector<std::string>{"picture.png"});
}

TEST_F(FilesOnDisk, AProducerThatGivesUpLeavesTheOldFile) {
  const std::string path = PathOf("list.txt");
  Write(path, OldText);
  const FileWriteResult result = WriteFileAtomically(path, [](ByteSink& sink) {
    sink.Write(std::string(200000, 'y'));  // past the sink's buffer: bytes reach the disk
    // No write fails here; returning false must by itself turn the result into WriteError.
    return false;
  });
  EXPECT_EQ(result.Status, FileWriteStatus::WriteError);
  EXPECT_EQ(Contents(path), OldText);
  EXPECT_EQ(Entries(folder_.string()), std::vector<std::string>{"list.txt"});
}

// A link planted where the temporary file would go is never written through: the name is
// taken as used and the next one tried; with no free name the write is refused.
TEST_F(FilesOnDisk, ALinkPlantedAtTheTemporaryNameIsNotFollowed) {
  const std::string path = PathOf("kalvor.kcf");
  const std::string victim = PathOf("victim");
  Write(path, OldText);
  Write(victim, "not to be touched");
  fs::create_symlink(victim, PathOf(".planted"));

  for (const bool freeName : {true, false}) {
    SCOPED_TRACE(freeName ? "second name free" : "every name planted");
    std::vector<int> attempts;
    // Attempts count from 0. With a free name, attempt 0 yields .planted and attempt 1 yields
    // .free; without one, each attempt yields .planted, so the writer must give up after a bounded
    // number of tries.
    SetTemporaryNameSourceForTesting([&](const std::string&, int attempt) {
      attempts.push_back(attempt);
      return attempt == 0 || !freeName ? std::string(".planted") : std::string(".free");
    });
    const FileWriteResult result = WriteFileAtomically(path, NewText);
    EXPECT_EQ(result.Status, freeName ? FileWriteStatus::Done : FileWriteStatus::CannotOpen);
    EXPECT_EQ(Contents(path), freeName ? NewText : OldText);
    EXPECT_EQ(Contents(victim), "not to be touched");
    // The link must survive as well: a name that is already taken is neither followed nor cleared
    // out of the way.
    EXPECT_TRUE(fs::is_symlink(PathOf(".planted")));
    // After success the file under this name has become the target; after a refusal it was never
    // created.
    EXPECT_FALSE(fs::exists(PathOf(".free")));
    EXPECT_GE(attempts.size(), 2u);
    // Puts the old text back, so the round without a free name again starts from OldText.
    Write(path, OldText);
  }
}

TEST_F(FilesOnDisk, TemporaryNamesAreUnpredictableAndRecognised) {
  std::vector<std::string> names;
  SetTemporaryNameSourceForTesting({});
  // Observe the real names through a producer that lists the folder while writing.
  for (int i = 0; i < 3; ++i) {
    // The temporary file exists only while the write runs, so its name has to be collected from
    // inside the producer.
    WriteFileAtomically(PathOf("a.kcf"), [&](ByteSink&) {
      for (const std::string& name : Entries(folder_.string())) {
        // From the second round on the target itself is in the folder too and must not be counted.
        if (name != "a.kcf") names.push_back(name);
      }
      return true;
    });
  }
  // One temporary file per write; the assertion also guards the indexing below.
  ASSERT_EQ(names.size(), 3u);
  for (const std::string& name : names) {
    EXPECT_TRUE(IsTemporaryFileName(name)) << name;
    EXPECT_TRUE(name.starts_with(".a.kcf.")) << name;
  }
  EXPECT_NE(names[0], names[1]);
  EXPECT_NE(names[1], names[2]);
  // Near misses, in order: no hex part, a g as the sixteenth digit, four digits instead of
  // sixteen, and no leading dot.
  for (const char* other : {"a.kcf", ".a.kcf.tmp", ".a.kcf.0123456789abcdeg.kalvor-tmp", ".a.kcf.0123.kalvor-tmp",
                            "a.kcf.0123456789abcdef.kalvor-tmp"}) {
    EXPECT_FALSE(IsTemporaryFileName(other)) << other;
  }
}

TEST_F(FilesOnDisk, OrphanedTemporaryFilesOlderThanADayAreRemovedOnTheNextSave) {
  // Only the first of these four meets each condition for removal. The second is too young, the
  // third has another suffix, and the fourth has a fitting name and age but is a folder.
  const std::string old = ".x.kcf.0123456789abcdef.kalvor-tmp";
  const std::string recent = ".y.kcf.fedcba9876543210.kalvor-tmp";
  const std::string foreign = ".x.kcf.0123456789abcdef.tmp";
  const std::string oldFolder = ".z.0123456789abcdef.kalvor-tmp";
  for (const std::string& name : {old, recent, foreign}) Write(PathOf(name), "orphan");
  fs::create_directory(PathOf(oldFolder));
  // Access and modification time, both set to twice the age limit, so the test does not hinge on
  // the exact boundary.
  const timespec twoDaysAgo[2] = {{::time(nullptr) - 2 * OrphanAgeSeconds, 0},
                                  {::time(nullptr) - 2 * OrphanAgeSeconds, 0}};
  for (const std::string& name : {old, foreign, oldFolder}) {
    ASSERT_EQ(::utimensat(AT_FDCWD, PathOf(name).c_str(), twoDaysAgo, 0), 0);
  }

  // The save goes to a different name than the orphans' targets, so the clean-up must cover the
  // whole folder and not just leftovers of the file being saved.
  ASSERT_EQ(WriteFileAtomically(PathOf("kalvor.kcf"), NewText).Status, FileWriteStatus::Done);
  std::vector<std::string> expected{foreign, recent, oldFolder, "kalvor.kcf"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(folder_.string()), expected);
}

// A killed run leaves its temporary file behind: the next write in the folder removes it once
// its writer (the process id in the name) is gone and nothing holds its lock. Files of a
// running writer stay, also one whose process this writer cannot see but whose lock is held.
TEST_F(FilesOnDisk, TemporaryFilesOfAGoneWriterAreRemovedOnTheNextWrite) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string gone = std::to_string(child);
  const std::string left = ".x.kcf.w" + gone + ".0123456789abcdef.kalvor-tmp";
  const std::string locked = ".y.kcf.w" + gone + ".fedcba9876543210.kalvor-tmp";
  const std::string ours = ".z.kcf.w" + std::to_string(::getpid()) + ".0123456789abcdef.kalvor-tmp";
  const std::string init = ".v.kcf.w1.0123456789abcdef.kalvor-tmp";
  const std::string unnamed = ".u.kcf.0123456789abcdef.kalvor-tmp";
  for (const std::string& name : {left, locked, ours, init, unnamed}) Write(PathOf(name), "orphan");
  const int held = ::open(PathOf(locked).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  ASSERT_EQ(WriteFileAtomically(PathOf("kalvor.kcf"), NewText).Status, FileWriteStatus::Done);
  std::vector<std::string> expected{locked, ours, init, unnamed, "kalvor.kcf"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(folder_.string()), expected);
  ::close(held);

  // While writing, the temporary file holds this process's id and is locked.
  std::vector<std::string> seen;
  bool lockedWhileWriting = false;
  WriteFileAtomically(PathOf("a.kcf"), [&](ByteSink&) {
    for (const std::string& name : Entries(folder_.string())) {
      if (!name.starts_with(".a.kcf.")) continue;
      seen.push_back(name);
      const int fd = ::open(PathOf(name).c_str(), O_RDONLY | O_CLOEXEC);
      lockedWhileWriting = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
      if (fd >= 0) ::close(fd);
    }
    return true;
  });
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].starts_with(".a.kcf.w" + std::to_string(::getpid()) + ".")) << seen[0];
  EXPECT_TRUE(lockedWhileWriting);
}

// Targets that are not regular files: written in place when that cannot block, else refused;
// never replaced by a regular file.
TEST_F(FilesOnDisk, TargetsThatAreNoRegularFileAreNeverReplaced) {
  const std::string fifo = PathOf("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string socketPath = PathOf("socket");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The structure starts zeroed and the copy stops one byte short, so the path stays
  // null-terminated.
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  // bind creates the socket's node in the folder. Closing the descriptor does not remove it, so it
  // is still listed at the end.
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  fs::create_directory(PathOf("folder"));

  struct Case {
    std::string path;
    fs::file_type type;
  };
  const std::vector<Case> refused{{fifo, fs::file_type::fifo},  // no reader: would block
                                  {socketPath, fs::file_type::socket},
                                  {PathOf("folder"), fs::file_type::directory}};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(WriteFileAtomically(c.path, NewText).Status, FileWriteStatus::CannotOpen);
    // symlink_status looks at the node itself, so a link put in its place would be noticed.
    EXPECT_EQ(fs::symlink_status(c.path).type(), c.type);
    const SettingsFileResult saved = SaveSettingsFile(MakeDefaultState(), c.path);
    EXPECT_EQ(saved.Messages, std::vector<std::string>{"Error opening file:" + c.path});
  }
  ::close(sock);

  // With a reader the FIFO takes the bytes in place.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  // A non-blocking open for reading succeeds without a writer. From here on the FIFO has a reader,
  // which is the one difference from the refused case above.
  ASSERT_GE(reader, 0);
  EXPECT_EQ(WriteFileAtomically(fifo, NewText).Status, FileWriteStatus::Done);
  std::string got(100, '\0');
  // The bytes wait in the pipe after the writer has closed it, because this descriptor keeps the
  // FIFO open.
  const ssize_t length = ::read(reader, got.data(), got.size());
  ::close(reader);
  // On failure read returns -1, which as a size_t would select the whole buffer; a length of 0
  // makes the comparison fail cleanly.
  EXPECT_EQ(got.substr(0, length > 0 ? static_cast<size_t>(length) : 0), NewText);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(Entries(folder_.string()), (std::vector<std::string>{"fifo", "folder", "socket"}));
}

// Device nodes made here (root only): the null device takes the bytes, the full device
// reports the failure, a block device is refused; each stays the node it was.
TEST_F(FilesOnDisk, DeviceNodesStayDevices) {
  struct Case {
    const char* name;
    mode_t type;
    unsigned major, minor;
    FileWriteStatus expected;
  };
  const Case cases[] = {{"null", S_IFCHR, 1, 3, FileWriteStatus::Done},
                        {"full", S_IFCHR, 1, 7, FileWriteStatus::WriteError},
                        {"loop", S_IFBLK, 7, 0, FileWriteStatus::CannotOpen}};
  // The nodes are all made before the first write, so a system that forbids mknod skips the test
  // instead of failing halfway.
  for (const Case& c : cases) {
    const std::string path = PathOf(c.name);
    if (::mknod(path.c_str(), c.type | 0666, makedev(c.major, c.minor)) != 0) {
      GTEST_SKIP() << "mknod not permitted here: " << std::strerror(errno);
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = PathOf(c.name);
    EXPECT_EQ(WriteFileAtomically(path, std::string(100000, 'z')).Status, c.expected);
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IFMT, c.type);
    // st_rdev is the device the node stands for, unlike st_dev, which is the file system it lies
    // on.
    EXPECT_EQ(st.st_rdev, makedev(c.major, c.minor));
  }
  EXPECT_EQ(Entries(folder_.string()), (std::vector<std::string>{"full", "loop", "null"}));
}

// A folder that refuses writes: by permission bits for an ordinary user, by a read-only
// mount for root (whom permission bits do not stop).
TEST_F(FilesOnDisk, AFolderThatRefusesWritesKeepsTheOldFileAndGetsNoNewOne) {
  std::string folder;
  if (::geteuid() != 0) {
    folder = PathOf("locked");
    fs::create_directory(folder);
    // The old file has to be in place before the folder is locked; the root branch keeps the same
    // order around its remount.
    Write(folder + "/kalvor.kcf", OldText);
    fs::permissions(folder, fs::perms(0555));
  } else {
    folder = MountTmpfs("locked", "size=64k");
    if (folder.empty()) GTEST_SKIP() << "cannot mount a tmpfs here";
    Write(folder + "/kalvor.kcf", OldText);
    if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      GTEST_SKIP() << "cannot remount read-only: " << std::strerror(errno);
    }
  }
  // One name that exists and one that does not: replacing and creating must both be refused, with
  // the same message.
  for (const char* name : {"kalvor.kcf", "new.kcf"}) {
    SCOPED_TRACE(name);
    const std::string path = folder + "/" + name;
    const SettingsFileResult saved = SaveSettingsFile(MakeDefaultState(), path);
    EXPECT_EQ(saved.Status, SettingsFileStatus::CannotOpen);
    EXPECT_EQ(saved.Messages, std::vector<std::string>{"Error opening file:" + path});
  }
  EXPECT_EQ(Contents(folder + "/kalvor.kcf"), OldText);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"kalvor.kcf"});
}

TEST_F(FilesOnDisk, AFullFileSystemKeepsTheOldFile) {
  const std::string folder = MountTmpfs("small", "size=64k");
  if (folder.empty()) GTEST_SKIP() << "cannot mount a tmpfs here";
  const std::string path = folder + "/picture.png";
  Write(path, OldText);
  // 1 MiB against a 64 KiB file system: the space runs out during the write, while the old file
  // still has to be intact.
  const FileWriteResult result = WriteFileAtomically(path, std::string(1 << 20, 'p'));
  EXPECT_EQ(result.Status, FileWriteStatus::WriteError);
  EXPECT_EQ(result.Error, ENOSPC);
  EXPECT_EQ(Contents(path), OldText);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"picture.png"});
}

// Loading opens without blocking and reads only regular files of bounded size.
TEST_F(FilesOnDisk, LoadRefusesWhatIsNoSettingsFileAndChangesNothing) {
  const std::string header = "Kalvor Simulation\r\nKalvor Version 1.04\r\nFile-Format: 1.0\r\n-----\r\nm=4\r\n";
  const std::string fifo = PathOf("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = PathOf("big.kcf");
  // Exactly one byte over the limit. The padding is line ends after a valid header, so the size is
  // the one reason for refusal, as the shorter file below confirms.
  Write(big, header + std::string(MaxSettingsFileSize - header.size() + 1, '\n'));
  struct Case {
    std::string path;
    std::string message;
  };
  // /dev/zero never ends, so a loader that read up to the end of the file would not return. What
  // is no regular file fails at opening, the oversized file at reading.
  const Case cases[] = {{fifo, "Error opening file:" + fifo},
                        {"/dev/zero", "Error opening file:/dev/zero"},
                        {folder_.string(), "Error opening file:" + folder_.string()},
                        {big, "Error reading file:" + big}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    SimulationState state = MakeDefaultState();
    state.Guide.FreeWavelength = 0.5;  // a derivation would change it
    const SimulationState before = state;
    const SettingsFileResult result = LoadSettingsFile(state, c.path);
    EXPECT_EQ(result.Messages, std::vector<std::string>{c.message});
    EXPECT_FALSE(result.Repaint);
    // The oversized file has m=4 near its front, so this also checks that nothing is applied from
    // a file that is refused.
    EXPECT_EQ(test::DifferingFields(state, before), test::NoField);
  }
  // One byte less is within the limit and loads.
  Write(big, header + std::string(MaxSettingsFileSize - header.size(), '\n'));
  SimulationState state = MakeDefaultState();
  EXPECT_EQ(LoadSettingsFile(state, big).Status, SettingsFileStatus::Done);
  EXPECT_EQ(state.Guide.m, 4);
}

}  // namespace
}  // namespace kalvor
