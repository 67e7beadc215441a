/*
 * Maps a whole regular file read-only for the lifetime of one object. The constructor opens,
 * checks and maps it, turning a failed step into an exception that carries errno's text, and the
 * destructor unmaps it.
 */
#include "platform/render/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

// The message is built before unwinding closes the descriptor, so close cannot replace the errno
// it reports.
std::runtime_error failure(const std::string& problem) { return std::runtime_error(problem + ": " + std::strerror(errno)); }

// Closes the descriptor however the mapping goes: the mapping keeps the file open by itself.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

MappedFile::MappedFile(const std::filesystem::path& file, const std::string& problem) {
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) throw failure(problem);
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) throw failure(problem);
    // A directory opens and stats without an error, so errno is set by hand to give the message a
    // reason.
    if (!S_ISREG(status.st_mode)) {
        errno = EINVAL;
        throw failure(problem);
    }
    size_ = static_cast<std::size_t>(status.st_size);
    // mmap refuses a length of 0; data_ stays null, which tells the destructor there is nothing to
    // unmap.
    if (size_ == 0) return;
    void* mapped = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd.get(), 0);
    if (mapped == MAP_FAILED) throw failure(problem);
    data_ = static_cast<const unsigned char*>(mapped);
}

MappedFile::~MappedFile() {
    if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
}

}  // namespace engine
