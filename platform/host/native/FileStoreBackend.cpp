#include "platform/host/native/FileStoreBackend.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {
std::string failure(const std::string& what, const fs::path& path, int error) {
    return what + " " + path.string() + ": " + std::generic_category().message(error);
}

bool isAbsolute(const char* path) {
    return path && path[0] == '/';
}

// Each missing folder down to dir, private to the user as the XDG rules ask.
bool makeFolders(const fs::path& dir, std::string& error) {
    fs::path prefix;
    for (const auto& part : dir) {
        prefix /= part;
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            error = failure("can't create folder", prefix, errno);
            return false;
        }
    }
    return true;
}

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

bool syncFolder(const fs::path& dir, std::string& error) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        error = failure("can't sync folder", dir, errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}
}  // namespace

FileStoreBackend::FileStoreBackend(fs::path root) : root_(std::move(root)) {}

std::optional<fs::path> FileStoreBackend::defaultRoot() {
    const char* home = std::getenv("HOME");
    if (!isAbsolute(home)) {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : nullptr;
    }
    return rootFor(std::getenv("XDG_DATA_HOME"), home);
}

std::optional<fs::path> FileStoreBackend::rootFor(const char* xdgDataHome, const char* home) {
    if (isAbsolute(xdgDataHome)) return fs::path(xdgDataHome) / "murovant";
    if (isAbsolute(home)) return fs::path(home) / ".local" / "share" / "murovant";
    return std::nullopt;
}

fs::path FileStoreBackend::fileOf(const StoreLocation& location) const {
    fs::path file = root_;
    for (const auto& folder : location.folders())
        file /= folder;
    return file / (location.name() + ".json");
}

StoreBackend::LoadResult FileStoreBackend::load(const StoreLocation& location, std::string& bytes,
                                                std::string& error) {
    const fs::path file = fileOf(location);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return LoadResult::Missing;
        error = failure("can't open", file, errno);
        return LoadResult::Failed;
    }
    bytes.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = failure("can't read", file, errno);
            ::close(fd);
            return LoadResult::Failed;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return LoadResult::Loaded;
}

bool FileStoreBackend::save(const StoreLocation& location, std::string_view bytes, std::string& error) {
    const fs::path file = fileOf(location);
    const fs::path dir = file.parent_path();
    if (!makeFolders(dir, error)) return false;

    std::string temp = file.string() + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = failure("can't create a file in", dir, errno);
        return false;
    }
    const auto abandon = [&](const char* what, const fs::path& path) {
        error = failure(what, path, errno);
        ::unlink(temp.c_str());
        return false;
    };
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        const int cause = errno;
        ::close(fd);
        errno = cause;
        return abandon("can't write", temp);
    }
    if (::close(fd) != 0) return abandon("can't write", temp);
    if (::rename(temp.c_str(), file.c_str()) != 0) return abandon("can't replace", file);
    return syncFolder(dir, error);
}

bool FileStoreBackend::setAside(const StoreLocation& location, std::string& where, std::string& error) {
    const fs::path file = fileOf(location);
    for (int n = 1; n < 10000; ++n) {
        const fs::path candidate = file.string() + ".damaged-" + std::to_string(n);
        struct stat info;
        if (::lstat(candidate.c_str(), &info) == 0) continue;
        if (errno != ENOENT) {
            error = failure("can't use", candidate, errno);
            return false;
        }
        if (::rename(file.c_str(), candidate.c_str()) != 0) {
            error = failure("can't rename", file, errno);
            return false;
        }
        where = candidate.string();
        return true;
    }
    error = "no free name beside " + file.string();
    return false;
}

}  // namespace platform
