#pragma once
// An exclusive advisory lock (flock) on a small file of its own, so that two processes never use the same
// resource at once. The kernel lets go of it when the process ends, however it ends, so a crash leaves
// no stale lock behind; programs the process starts do not inherit it.
#include <filesystem>
#include <optional>

namespace engine {

class FileLock {
public:
    // Creates `file` when missing and locks it; nothing when another process (or another FileLock in
    // this one) holds it. Throws std::system_error when the file cannot be created, opened or locked.
    static std::optional<FileLock> tryAcquire(const std::filesystem::path& file);
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&&) = delete;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Lets go at once, and deletes the lock file if this lock created it: for a resource the process
    // turned down, so that trying it leaves nothing behind.
    void abandon();

private:
    FileLock(int fd, std::filesystem::path file, bool created);

    int fd_;
    std::filesystem::path file_;
    bool created_;
};

}  // namespace engine
