// Writing a whole file so that the old one is never destroyed: the bytes go to a fresh,
// unpredictably named temporary file in the target's folder, which replaces the target only
// once it is complete and on disk. Every writer of the program (settings, images, display
// lists) goes through here. Plain C++ and POSIX.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kalvor {

// Where a producer writes its bytes. Writes are buffered; after the first failure every
// further write is dropped and Failed() stays true.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual bool Failed() const = 0;
};

enum class FileWriteStatus {
  Done,
  CannotOpen,  // the target or its folder cannot be written, or it is no file to replace
  WriteError,  // writing, syncing or replacing failed; the old target is as it was
};

struct FileWriteResult {
  FileWriteStatus Status = FileWriteStatus::Done;
  int Error = 0;  // errno of the failure, 0 when unknown or done
};

// Produces the file's bytes into the sink; false abandons the write (reported as WriteError).
using FileProducer = std::function<bool(ByteSink&)>;

// Writes what produce gives to path.
// - A regular file or a new name: a temporary file ".<name>.w<pid>.<16 hex>.kalvor-tmp" in
//   the target's folder, created exclusively without following links and locked (flock) by
//   the writer, written, synced, renamed over the target, then the folder synced. An existing file keeps its permissions and must
//   be writable. A symbolic link is followed: the file it names is replaced, the link stays.
// - A character device or a FIFO that can be opened for writing without blocking (a pipe
//   with a reader, a terminal, /dev/null): written in place.
// - Anything else (folder, socket, block device, FIFO without reader): CannotOpen, untouched.
// On any failure the temporary file is removed. Temporary files of this pattern left in the
// target's folder are removed first: those whose writer process is gone and whose lock is
// free (a killed run), and any older than a day.
FileWriteResult WriteFileAtomically(const std::string& path, const FileProducer& produce);
FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// Test seam: the name of the temporary file for a given attempt (0, 1, …); an empty function
// restores the random names. The name must be a plain file name in the target's folder.
using TemporaryNameSource = std::function<std::string(const std::string& targetName, int attempt)>;
void SetTemporaryNameSourceForTesting(TemporaryNameSource source);

// True for a file name this program gives its temporary files.
bool IsTemporaryFileName(std::string_view name);

// Temporary files older than this are taken as left behind by a crash.
inline constexpr int64_t OrphanAgeSeconds = 24 * 60 * 60;

}  // namespace kalvor
