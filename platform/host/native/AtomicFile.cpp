/*
 * Replaces a file whole: the bytes go into a temporary file beside the target, are synced, and are
 * then renamed over it, so a reader opening the path gets the old content or the new. The order of
 * sync, close, rename and folder sync is what keeps this true across a crash. Errors pass through
 * errno until a message is built, so each cause must be read before another call can change it.
 */
#include "platform/host/native/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

// A write may take only part of the bytes, so the part taken is dropped and the rest tried again.
// A write of zero sets no errno, hence EIO for the caller's message.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

constexpr const char* kTemporary = ".tmp-";
// Must agree with the template that write() builds.
constexpr std::size_t kTemporaryTail = 5 + 6;  // ".tmp-" and mkostemp's six characters

// "<target>.tmp-XXXXXX", as write() names its temporary files.
bool isLeftover(const std::string& name, const std::string& target) {
    // Something must stand before the tail. "save.dat.tmp-a1B2c3" has 19 characters, so its tail
    // starts at 8 and the target is "save.dat". An empty target accepts leftovers of any file.
    if (name.size() <= kTemporaryTail) return false;
    const std::size_t tail = name.size() - kTemporaryTail;
    if (name.compare(tail, 5, kTemporary) != 0) return false;
    for (std::size_t i = tail + 5; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return target.empty() || (tail == target.size() && name.compare(0, tail, target) == 0);
}

// The rename changes the folder's entries, so the folder needs its own sync for the new name to
// last.
bool syncFolder(const fs::path& dir, std::string& error) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        error = AtomicFile::failure("can't sync folder", dir, errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

}  // namespace

std::string AtomicFile::failure(const std::string& what, const fs::path& path, int error) {
    return what + " " + path.string() + ": " + std::generic_category().message(error);
}

bool AtomicFile::makeFolders(const fs::path& dir, std::string& error) {
    fs::path prefix;
    for (const auto& part : dir) {
        prefix /= part;
        // For "a/b" this tries "a", then "a/b". A name that exists is passed over here, and new
        // folders are open to their owner only.
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            error = failure("can't create folder", prefix, errno);
            return false;
        }
    }
    // An existing file of that name is no folder.
    struct stat info;
    if (::stat(dir.c_str(), &info) != 0) {
        error = failure("can't create folder", dir, errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = failure("can't create folder", dir, ENOTDIR);
        return false;
    }
    return true;
}

bool AtomicFile::write(const fs::path& file, std::string_view bytes, std::string& error) {
    const fs::path dir = file.parent_path();
    if (!makeFolders(dir, error)) return false;

    // Beside the target because a rename can't cross file systems. mkostemp writes the chosen name
    // back into the string, which the later steps use.
    std::string temp = file.string() + kTemporary + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = failure("can't create a file in", dir, errno);
        return false;
    }
    const auto abandon = [&](const char* what, const fs::path& path) {
        // The message is built before the unlink, which may change errno.
        error = failure(what, path, errno);
        ::unlink(temp.c_str());
        return false;
    };
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        // Closing may change errno, so the cause is put back for abandon() to read.
        const int cause = errno;
        ::close(fd);
        errno = cause;
        return abandon("can't write", temp);
    }
    // A close can still report a failed write, so it is checked before the old file is replaced.
    if (::close(fd) != 0) return abandon("can't write", temp);
    if (::rename(temp.c_str(), file.c_str()) != 0) return abandon("can't replace", file);
    // The target already holds the new bytes here, so false at this point does not mean the old
    // content is still there.
    return syncFolder(dir, error);
}

// Goes by names alone, so it must not run while a write to the same target is under way. A folder
// that can't be opened counts as 0 removed.
int AtomicFile::removeLeftovers(const fs::path& folder, const std::string& target) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir))
        if (isLeftover(entry->d_name, target) && ::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
    ::closedir(dir);
    return removed;
}

// A missing file leaves bytes and error as they were. After a read that fails midway, bytes holds
// what had come so far.
AtomicFile::ReadResult AtomicFile::read(const fs::path& file, std::string& bytes, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        error = failure("can't open", file, errno);
        return ReadResult::Failed;
    }
    bytes.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = failure("can't read", file, errno);
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadResult::Read;
}

}  // namespace platform
