#include "platform/assets/DeviceFolderSource.h"

#include "platform/assets/AssetAddress.h"
#include "platform/storage/FileSystem.h"

namespace platform {

AssetSource::Hold DeviceFolderSource::fetch(const std::string& address, std::size_t maxBytes,
                                            Completion done) {
    // The source may be replaced before the read: the read holds copies.
    return answerLater(
        loop_,
        [folder = folder_, files = &files_, address, maxBytes] {
            return read(folder, *files, address, maxBytes);
        },
        std::move(done));
}

AssetSource::Result DeviceFolderSource::read(const std::string& folder, FileSystem& files,
                                             const std::string& address, std::size_t maxBytes) {
    const AssetAddress parsed = AssetAddress::parse(address);
    Result result;
    result.error = parsed.refusalBy(AssetAddress::Kind::DeviceFile, address);
    if (!result.error.empty()) return result;
    // The address's segments are plain names, so a path that starts with the folder and holds no
    // further '/' names a file of the folder itself.
    const std::string& path = parsed.path();
    const bool inFolder = !folder.empty() && path.size() > folder.size() + 1 &&
                          path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/' &&
                          path.find('/', folder.size() + 1) == std::string::npos;
    if (!inFolder) {
        result.error = "\"" + address + "\" is no file of the device store's folder";
        return result;
    }
    std::string why;
    auto bytes = files.readFile(path, why);
    if (!bytes) {
        result.error = "cannot read \"" + address + "\": " + why;
        return result;
    }
    if (bytes->size() > maxBytes) {
        result.error =
            "\"" + address + "\" is larger than the limit of " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    result.ok = true;
    result.bytes = std::move(*bytes);
    return result;
}

}  // namespace platform
