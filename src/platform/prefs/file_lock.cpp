#include "platform/prefs/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace engine {

namespace {

[[noreturn]] void fail(const char* doing, const std::filesystem::path& file) {
    throw std::system_error(errno, std::generic_category(), std::string(doing) + " " + file.string());
}

struct OpenedFile {
    int fd;
    bool created;
};

// Read-only is enough for flock, and lets a lock file that is not ours to write still serve.
OpenedFile openOrCreate(const std::filesystem::path& file) {
    // Another process may delete a lock file it created and abandoned between our two tries; try again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0) return {fd, true};
        if (errno != EEXIST) fail("creating", file);
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd >= 0) return {fd, false};
        if (errno != ENOENT) fail("opening", file);
    }
    fail("opening", file);
}

}  // namespace

std::optional<FileLock> FileLock::tryAcquire(const std::filesystem::path& file) {
    OpenedFile opened = openOrCreate(file);
    if (flock(opened.fd, LOCK_EX | LOCK_NB) == 0) return FileLock(opened.fd, file, opened.created);
    const int error = errno;
    ::close(opened.fd);
    if (error == EWOULDBLOCK) return std::nullopt;
    errno = error;
    fail("locking", file);
}

FileLock::FileLock(int fd, std::filesystem::path file, bool created)
    : fd_(fd), file_(std::move(file)), created_(created) {}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), file_(std::move(other.file_)), created_(other.created_) {}

void FileLock::abandon() {
    if (fd_ < 0) return;
    // Deleted while still held: a process that opened it meanwhile could not lock it, and one that comes
    // later creates a new one.
    if (created_) ::unlink(file_.c_str());
    ::close(std::exchange(fd_, -1));
}

}  // namespace engine
