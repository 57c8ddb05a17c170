/*
 * Moves the settings between the state and a file as one complete text in memory. Saving formats
 * the whole text first, hands it to the atomic writer and turns the returned status into a
 * message. Loading reads the whole file into a buffer before any of it is parsed, so a failed open
 * or read leaves the state untouched.
 */
#include "settings_file/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "settings_file/atomic_file.h"
#include "settings_file/file_messages.h"

namespace kalvor {

namespace {

SettingsFileResult CannotOpen(const std::string& path) {
  return {{ErrorOpeningFile + path}, false, SettingsFileStatus::CannotOpen};
}

SettingsFileResult CannotRead(const std::string& path) {
  return {{ErrorReadingFile + path}, false, SettingsFileStatus::ReadError};
}

}  // namespace

std::string EchoFileText(std::string_view text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string echo;
  for (const char c : text.substr(0, MaxEchoedCharacters)) {
    // Unsigned, because a plain char may be negative and would then index digits out of range.
    // Byte 0xE9 gives digits[14] and digits[9], so "\xE9".
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      echo += c;
    } else {
      echo += "\\x";
      echo += digits[byte >> 4];
      echo += digits[byte & 15];
    }
  }
  if (text.size() > MaxEchoedCharacters) echo += "...";
  return echo;
}

SettingsFileResult SaveSettingsFile(const SimulationState& state, const std::string& path) {
  // The status alone picks the message; the errno in written.Error is dropped.
  const FileWriteResult written = WriteFileAtomically(path, WriteSettingsText(state));
  switch (written.Status) {
    case FileWriteStatus::Done:
      return {};
    case FileWriteStatus::CannotOpen:
      return CannotOpen(path);
    case FileWriteStatus::WriteError:
      break;
  }
  return {{ErrorWritingFile + path}, false, SettingsFileStatus::WriteError};
}

SettingsFileResult LoadSettingsFile(SimulationState& state, const std::string& path) {
  // Without blocking, so that a FIFO without writer or a device cannot hold the program in
  // open(); only a regular file is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return CannotOpen(path);
  std::string text;
  bool readable = true;
  {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return CannotOpen(path);
    }
    // A file far larger than any the program writes is refused before a byte is read.
    if (st.st_size > MaxSettingsFileSize) {
      ::close(fd);
      return CannotRead(path);
    }
    // One byte beyond the limit tells a full file from an oversized one: 1048576 bytes read pass,
    // 1048577 are refused.
    text.resize(static_cast<size_t>(MaxSettingsFileSize) + 1);
    size_t length = 0;
    while (length < text.size()) {
      const ssize_t got = ::read(fd, text.data() + length, text.size() - length);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) readable = false;
      // Zero is the end of the file and keeps readable true.
      if (got <= 0) break;
      length += static_cast<size_t>(got);
    }
    // Grown past the limit since fstat: refused as well.
    if (length > static_cast<size_t>(MaxSettingsFileSize)) readable = false;
    // Cuts the unused zero bytes, which would otherwise be parsed as part of the last line.
    text.resize(length);
  }
  ::close(fd);
  if (!readable) return CannotRead(path);
  std::istringstream in(std::move(text));
  return ReadSettingsStream(in, state, path);
}

}  // namespace kalvor
