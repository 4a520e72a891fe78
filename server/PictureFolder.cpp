/*
 * Stores each picture as three PNG files under one fresh key, going through ".part" files so that
 * a final name never shows a half-written file. write returns the key only when the files and the
 * folder's entries are synced; the caller can then record it. remove and removeAllBut derive the
 * same names through file, so the naming rule lives in one place.
 */
#include "server/PictureFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "server/ServerSecrets.h"

namespace server {

namespace {

// Loops because write may take only some of the bytes or be interrupted by a signal. The
// descriptor is closed on failure too, and an error from close also counts as a failed write.
bool writeSynced(const std::filesystem::path& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        done += static_cast<size_t>(written);
    }
    const bool ok = done == bytes.size() && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// A rename is durable only once the folder that holds the name is synced.
bool syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

}  // namespace

bool PictureFolder::create(std::string* error) const {
    std::error_code fsError;
    std::filesystem::create_directories(folder_, fsError);
    if (fsError && error) *error = "cannot create " + folder_.string() + ": " + fsError.message();
    return !fsError;
}

std::string PictureFolder::write(const PictureScaler::Sizes& sizes) const {
    const std::string key = ServerSecrets::newKey();
    // Must stay in the order of kSizes, as the loop pairs the two by index.
    const std::string* bytes[] = {&sizes.original, &sizes.medium, &sizes.small};
    bool ok = true;
    for (size_t i = 0; ok && i < std::size(kSizes); ++i) {
        const auto target = file(key, kSizes[i]);
        const auto partial = target.string() + ".part";
        std::error_code error;
        ok = writeSynced(partial, *bytes[i]);
        // The partial file lies in the same folder, so the rename stays within one file system and
        // swaps the name in one step.
        if (ok) std::filesystem::rename(partial, target, error);
        ok = ok && !error;
        if (!ok) std::filesystem::remove(partial, error);
    }
    if (ok && syncFolder(folder_)) return key;
    // Also takes away the sizes that were already renamed before a later one failed.
    remove(key);
    return {};
}

std::filesystem::path PictureFolder::file(const std::string& key, const std::string& size) const {
    return folder_ / (key + "-" + size + ".png");
}

void PictureFolder::remove(const std::string& key) const {
    if (key.empty()) return;
    std::error_code ignored;
    for (const char* size : kSizes)
        std::filesystem::remove(file(key, size), ignored);
}

// A picture whose key is not in the set yet counts as a leftover, so this must not run while one
// is being written and recorded.
void PictureFolder::removeAllBut(const std::set<std::string>& keys) const {
    std::set<std::filesystem::path> kept;
    for (const auto& key : keys)
        for (const char* size : kSizes)
            kept.insert(file(key, size));
    std::error_code error;
    // Gathered first and deleted afterwards, so the folder does not change while it is being
    // iterated.
    std::vector<std::filesystem::path> leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error))
        if (entry.is_regular_file(error) && !kept.count(entry.path())) leftovers.push_back(entry.path());
    for (const auto& leftover : leftovers)
        std::filesystem::remove(leftover, error);
}

}  // namespace server
