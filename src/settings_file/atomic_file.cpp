#include "settings_file/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <ctime>
#include <filesystem>
#include <random>
#include <utility>

namespace kalvor {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view TemporarySuffix = ".kalvor-tmp";
constexpr size_t RandomDigits = 16;
// The part of the target's name kept in the temporary name, so that a long name stays
// within the file system's limit.
constexpr size_t NameInTemporary = 64;
constexpr int CreateAttempts = 16;

TemporaryNameSource& NameSourceSeam() {
  static TemporaryNameSource source;
  return source;
}

// The writer's process id after this mark, so that a later write can tell whether it is gone.
constexpr std::string_view WriterMark = ".w";

std::string RandomTemporaryName(const std::string& targetName) {
  std::random_device random;
  std::string name(1, '.');
  name += targetName.substr(0, NameInTemporary);
  name += WriterMark;
  name += std::to_string(::getpid());
  name += '.';
  for (size_t i = 0; i < RandomDigits; i += 8) {
    uint32_t bits = random();
    for (int k = 0; k < 8; ++k, bits >>= 4) name += "0123456789abcdef"[bits & 15];
  }
  name += TemporarySuffix;
  return name;
}

std::string TemporaryName(const std::string& targetName, int attempt) {
  if (const TemporaryNameSource& seam = NameSourceSeam()) return seam(targetName, attempt);
  return RandomTemporaryName(targetName);
}

FileWriteResult Failure(FileWriteStatus status, int error) {
  return {status, error};
}

// Writes through a file descriptor in blocks; a failed write stops all further ones.
class DescriptorSink : public ByteSink {
 public:
  explicit DescriptorSink(int fd) : fd_(fd) { buffer_.reserve(Block); }

  void Write(std::string_view bytes) override {
    if (error_ != 0) return;
    if (buffer_.size() + bytes.size() > Block) Flush();
    if (bytes.size() >= Block) {
      WriteAll(bytes);
    } else {
      buffer_.append(bytes);
    }
  }

  bool Failed() const override { return error_ != 0; }

  void Flush() {
    if (error_ == 0 && !buffer_.empty()) WriteAll(buffer_);
    buffer_.clear();
  }

  int Error() const { return error_; }

 private:
  static constexpr size_t Block = 1 << 16;

  void WriteAll(std::string_view bytes) {
    while (!bytes.empty() && error_ == 0) {
      const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno != EINTR) error_ = errno;
        continue;
      }
      if (written == 0) {
        error_ = EIO;
        break;
      }
      bytes.remove_prefix(static_cast<size_t>(written));
    }
  }

  int fd_;
  std::string buffer_;
  int error_ = 0;
};

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes now, so that a failure of the close (late write errors on some file systems)
  // can be reported.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// A character device or FIFO is written where it is; opening without blocking refuses a
// FIFO that has no reader instead of waiting for one.
FileWriteResult WriteInPlace(const std::string& path, const FileProducer& produce) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0) return Failure(FileWriteStatus::CannotOpen, errno);
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) return Failure(FileWriteStatus::CannotOpen, errno);
  if (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode)) return Failure(FileWriteStatus::CannotOpen, EINVAL);
  const int flags = ::fcntl(fd.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return Failure(FileWriteStatus::CannotOpen, errno);
  }
  DescriptorSink sink(fd.Get());
  const bool produced = produce(sink);
  sink.Flush();
  if (sink.Failed()) return Failure(FileWriteStatus::WriteError, sink.Error());
  if (!produced) return Failure(FileWriteStatus::WriteError, 0);
  if (fd.Close() != 0) return Failure(FileWriteStatus::WriteError, errno);
  return {};
}

// Saving through a symbolic link replaces the file it names and keeps the link.
fs::path FollowLinks(fs::path target) {
  std::error_code error;
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(target, error)); ++hops) {
    const fs::path link = fs::read_symlink(target, error);
    if (error) break;
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  return target;
}

// The process id a temporary name holds, or 0: ".<name>.w<pid>.<16 hex>.kalvor-tmp".
pid_t WriterOf(std::string_view name) {
  const size_t tail = 1 + RandomDigits + TemporarySuffix.size();
  if (name.size() <= tail) return 0;
  const std::string_view head = name.substr(0, name.size() - tail);
  const size_t mark = head.rfind(WriterMark);
  if (mark == std::string_view::npos || mark == 0) return 0;
  const std::string_view digits = head.substr(mark + WriterMark.size());
  if (digits.empty() || digits.size() > 9) return 0;
  pid_t pid = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// A writer holds a lock on its temporary file until it has renamed or removed it; the system
// lets the lock go when the writer dies. A file whose writer is no longer running and whose
// lock is free was left by a killed run.
bool LeftByAGoneWriter(int folder, const char* name) {
  const pid_t pid = WriterOf(name);
  if (pid <= 0 || pid == ::getpid()) return false;
  if (::kill(pid, 0) == 0 || errno != ESRCH) return false;
  Descriptor fd(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  return fd.Get() >= 0 && ::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0;
}

void RemoveOrphans(int folder) {
  const int listing = ::dup(folder);
  if (listing < 0) return;
  DIR* dir = ::fdopendir(listing);
  if (dir == nullptr) {
    ::close(listing);
    return;
  }
  const time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryFileName(entry->d_name)) continue;
    struct stat st {};
    if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (now - st.st_mtime > OrphanAgeSeconds || LeftByAGoneWriter(folder, entry->d_name)) {
      ::unlinkat(folder, entry->d_name, 0);
    }
  }
  ::closedir(dir);
}

}  // namespace

bool IsTemporaryFileName(std::string_view name) {
  const size_t tail = 1 + RandomDigits + TemporarySuffix.size();
  if (name.size() < 1 + tail || name.front() != '.') return false;
  if (!name.ends_with(TemporarySuffix)) return false;
  const std::string_view digits = name.substr(name.size() - tail, 1 + RandomDigits);
  if (digits.front() != '.') return false;
  for (char c : digits.substr(1)) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

void SetTemporaryNameSourceForTesting(TemporaryNameSource source) {
  NameSourceSeam() = std::move(source);
}

FileWriteResult WriteFileAtomically(const std::string& path, const FileProducer& produce) {
  if (path.empty()) return Failure(FileWriteStatus::CannotOpen, ENOENT);
  struct stat st {};
  bool existed = false;
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) return WriteInPlace(path, produce);
    if (!S_ISREG(st.st_mode)) return Failure(FileWriteStatus::CannotOpen, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    // The file must be writable as it stands; opening it without O_CREAT or O_TRUNC tells
    // so and changes nothing.
    const int probe = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (probe < 0) return Failure(FileWriteStatus::CannotOpen, errno);
    ::close(probe);
    existed = true;
  } else if (errno != ENOENT) {
    return Failure(FileWriteStatus::CannotOpen, errno);
  }

  const fs::path target = FollowLinks(fs::path(path));
  const std::string name = target.filename().string();
  if (name.empty() || name == "." || name == "..") return Failure(FileWriteStatus::CannotOpen, EISDIR);
  const fs::path parent = target.parent_path();
  const std::string folderPath = parent.empty() ? std::string(".") : parent.string();
  Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() < 0) return Failure(FileWriteStatus::CannotOpen, errno);

  RemoveOrphans(folder.Get());

  // O_EXCL with O_NOFOLLOW: a name that exists, a planted link included, is never opened.
  std::string temporary;
  Descriptor file;
  for (int attempt = 0; attempt < CreateAttempts; ++attempt) {
    temporary = TemporaryName(name, attempt);
    const int fd = ::openat(folder.Get(), temporary.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd >= 0) {
      file.Reset(fd);
      // Held until the file is closed: a later write in this folder leaves it alone.
      ::flock(fd, LOCK_EX | LOCK_NB);
      break;
    }
    if (errno != EEXIST) return Failure(FileWriteStatus::CannotOpen, errno);
  }
  if (file.Get() < 0) return Failure(FileWriteStatus::CannotOpen, EEXIST);

  auto fail = [&](int error) {
    ::unlinkat(folder.Get(), temporary.c_str(), 0);
    return Failure(FileWriteStatus::WriteError, error);
  };
  // The new file keeps the old one's owner where that is allowed, and its permissions.
  if (existed) {
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) (void)::fchown(file.Get(), st.st_uid, st.st_gid);
    ::fchmod(file.Get(), st.st_mode & 07777);
  }

  DescriptorSink sink(file.Get());
  const bool produced = produce(sink);
  sink.Flush();
  if (sink.Failed()) return fail(sink.Error());
  if (!produced) return fail(0);
  if (::fsync(file.Get()) != 0) return fail(errno);
  if (file.Close() != 0) return fail(errno);
  if (::renameat(folder.Get(), temporary.c_str(), folder.Get(), name.c_str()) != 0) return fail(errno);
  // The rename is done; a folder that cannot be synced (some file systems refuse) does not
  // undo it.
  ::fsync(folder.Get());
  return {};
}

FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
  return WriteFileAtomically(path, [bytes](ByteSink& sink) {
    sink.Write(bytes);
    return true;
  });
}

}  // namespace kalvor
