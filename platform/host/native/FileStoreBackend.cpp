/*
 * Maps store locations to JSON files below a root folder and leaves reading, writing and clean-up
 * to AtomicFile. The root comes from the caller, who can get the usual one from defaultRoot;
 * fileOf turns a location into the path that load, save and setAside share. After setAside has
 * renamed a file, its old path is free for a new save.
 */
#include "platform/host/native/FileStoreBackend.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/host/native/AtomicFile.h"

namespace platform {

namespace fs = std::filesystem;

namespace {
std::string failure(const std::string& what, const fs::path& path, int error) {
    return AtomicFile::failure(what, path, error);
}

// A null value, as getenv gives for an unset variable, counts as not absolute.
bool isAbsolute(const char* path) {
    return path && path[0] == '/';
}
}  // namespace

FileStoreBackend::FileStoreBackend(fs::path root) : root_(std::move(root)) {}

std::optional<fs::path> FileStoreBackend::defaultRoot() {
    const char* home = std::getenv("HOME");
    // Without a usable HOME the user database is asked. If that has no entry either, home is null
    // and only XDG_DATA_HOME can still give a root.
    if (!isAbsolute(home)) {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : nullptr;
    }
    return rootFor(std::getenv("XDG_DATA_HOME"), home);
}

// With "data" and "/home/u" the first is relative and passed over, so the root is
// /home/u/.local/share/murovant.
std::optional<fs::path> FileStoreBackend::rootFor(const char* xdgDataHome, const char* home) {
    if (isAbsolute(xdgDataHome)) return fs::path(xdgDataHome) / "murovant";
    if (isAbsolute(home)) return fs::path(home) / ".local" / "share" / "murovant";
    return std::nullopt;
}

// Folders a and b with the name c give root/a/b/c.json.
fs::path FileStoreBackend::fileOf(const StoreLocation& location) const {
    fs::path file = root_;
    for (const auto& folder : location.folders())
        file /= folder;
    return file / (location.name() + ".json");
}

StoreBackend::LoadResult FileStoreBackend::load(const StoreLocation& location, std::string& bytes,
                                                std::string& error) {
    const fs::path file = fileOf(location);
    // A flush cut short leaves its temporary file; the store's file itself is whole either way.
    AtomicFile::removeLeftovers(file.parent_path(), file.filename().string());
    switch (AtomicFile::read(file, bytes, error)) {
        case AtomicFile::ReadResult::Missing:
            return LoadResult::Missing;
        case AtomicFile::ReadResult::Read:
            return LoadResult::Loaded;
        case AtomicFile::ReadResult::Failed:
            break;
    }
    return LoadResult::Failed;
}

bool FileStoreBackend::save(const StoreLocation& location, std::string_view bytes, std::string& error) {
    return AtomicFile::write(fileOf(location), bytes, error);
}

bool FileStoreBackend::setAside(const StoreLocation& location, std::string& where, std::string& error) {
    const fs::path file = fileOf(location);
    for (int n = 1; n < 10000; ++n) {
        const fs::path candidate = file.string() + ".damaged-" + std::to_string(n);
        struct stat info;
        // lstat looks at a link itself, so even a dangling one counts as taken; rename would
        // replace it. With 1 and 2 taken, N is 3.
        if (::lstat(candidate.c_str(), &info) == 0) continue;
        // Only ENOENT means a free name. After another error, such as a folder without access, the
        // search ends and the file stays where it is.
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
