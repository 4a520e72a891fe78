/*
 * Gives the program plain file access on a POSIX system. Whole-file reads and writes, folder
 * making and clean-up go to AtomicFile, while looking, deleting and listing call the system
 * directly. Methods that take an error text report failure through their result and put the reason
 * there.
 */
#include "platform/host/native/NativeFileSystem.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/host/native/AtomicFile.h"

namespace platform {

NativeFileSystem::NativeFileSystem(std::string applicationStorage, std::string userHome)
    : applicationStorage_(std::move(applicationStorage)), userHome_(std::move(userHome)) {}

bool NativeFileSystem::createDirectories(const std::string& path, std::string& error) {
    return AtomicFile::makeFolders(path, error);
}

bool NativeFileSystem::writeFile(const std::string& path, std::string_view bytes, std::string& error) {
    return AtomicFile::write(path, bytes, error);
}

std::optional<std::string> NativeFileSystem::readFile(const std::string& path, std::string& error) const {
    std::string bytes;
    switch (AtomicFile::read(path, bytes, error)) {
        case AtomicFile::ReadResult::Read:
            return bytes;
        // AtomicFile tells a missing file from a failed read; here both are errors, so the reason
        // is made from ENOENT.
        case AtomicFile::ReadResult::Missing:
            error = AtomicFile::failure("can't open", path, ENOENT);
            break;
        case AtomicFile::ReadResult::Failed:
            break;
    }
    return std::nullopt;
}

// Folders count too, and links are followed: a dangling link, or a path that can't be reached,
// gives false.
bool NativeFileSystem::exists(const std::string& path) const {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// unlink removes a link and not its target; a file that isn't there is an error.
bool NativeFileSystem::deleteFile(const std::string& path, std::string& error) {
    if (::unlink(path.c_str()) == 0) return true;
    error = AtomicFile::failure("can't delete", path, errno);
    return false;
}

// No target is named, so the leftovers of every file in the folder are meant.
int NativeFileSystem::removeUnfinishedWrites(const std::string& folder) {
    return AtomicFile::removeLeftovers(folder);
}

std::optional<std::vector<std::string>> NativeFileSystem::list(const std::string& path,
                                                               std::string& error) const {
    DIR* dir = ::opendir(path.c_str());
    if (!dir) {
        error = AtomicFile::failure("can't list", path, errno);
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    // readdir gives no fixed order. This one goes by bytes, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace platform
