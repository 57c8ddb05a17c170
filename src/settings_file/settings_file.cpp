#include "settings_file/settings_file.h"

#include <chrono>
#include <filesystem>
#include <fstream>

namespace kalvor {

namespace fs = std::filesystem;

namespace {

SettingsFileResult CannotOpen(const std::string& path) {
  return {{"Error opening file:" + path}, false, SettingsFileStatus::CannotOpen};
}

// Saving through a symbolic link writes the file it names and keeps the link.
fs::path FollowLinks(fs::path target) {
  std::error_code error;
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(target, error)); ++hops) {
    const fs::path link = fs::read_symlink(target, error);
    if (error) break;
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  return target;
}

// A name in the target's folder that does not exist yet: ".<file name>.<hex>.tmp".
fs::path UnusedTemporaryName(const fs::path& target, int attempt) {
  static uint64_t counter = 0;
  const auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  uint64_t mix = ticks ^ (++counter * 0x9E3779B97F4A7C15ull) ^ static_cast<uint64_t>(attempt);
  std::string name(1, '.');
  name += target.filename().string();
  name += '.';
  for (int i = 0; i < 12; ++i, mix >>= 4) name += "0123456789abcdef"[mix & 15];
  name += ".tmp";
  return target.parent_path() / name;
}

}  // namespace

SettingsFileResult SaveSettingsFile(const SimulationState& state, const std::string& path) {
  const std::string text = WriteSettingsText(state);
  const fs::path target = FollowLinks(fs::path(path));
  std::error_code error;
  const bool existed = fs::exists(fs::symlink_status(target, error));

  // The target must be open for writing as a plain save would find it (not a folder, not
  // write-protected), but without truncating it: appending nothing leaves it as it is.
  {
    std::ofstream probe(target, std::ios::binary | std::ios::app);
    if (!probe.is_open()) return CannotOpen(path);
  }
  auto dropProbe = [&] {
    if (!existed) fs::remove(target, error);
  };

  fs::path temporary;
  std::ofstream out;
  for (int attempt = 0; attempt < 16 && !out.is_open(); ++attempt) {
    temporary = UnusedTemporaryName(target, attempt);
    if (fs::exists(fs::symlink_status(temporary, error))) continue;
    out.open(temporary, std::ios::binary | std::ios::trunc);
  }
  if (!out.is_open()) {
    dropProbe();
    return CannotOpen(path);
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) {
    fs::remove(temporary, error);
    dropProbe();
    return {{"Error writing file:" + path}, false, SettingsFileStatus::WriteError};
  }
  // The new file keeps the old one's permissions.
  if (existed) {
    const fs::file_status old = fs::status(target, error);
    if (!error) fs::permissions(temporary, old.permissions(), error);
  }
  fs::rename(temporary, target, error);
  if (error) {
    fs::remove(temporary, error);
    dropProbe();
    return {{"Error writing file:" + path}, false, SettingsFileStatus::WriteError};
  }
  return {};
}

SettingsFileResult LoadSettingsFile(SimulationState& state, const std::string& path) {
  std::error_code error;
  // A folder opens for reading on some systems and then fails on the first read.
  if (fs::is_directory(fs::path(path), error)) return CannotOpen(path);
  std::ifstream in(fs::path(path), std::ios::binary);
  if (!in.is_open()) return CannotOpen(path);
  return ReadSettingsStream(in, state, path);
}

}  // namespace kalvor
