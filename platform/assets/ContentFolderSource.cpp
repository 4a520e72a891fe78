/*
 * Reads a content file whole into a Result, turning each refusal or read failure into an error
 * text.
 */
#include "platform/assets/ContentFolderSource.h"

#include <fstream>

#include "platform/assets/AssetAddress.h"

namespace platform {

AssetSource::Hold ContentFolderSource::fetch(const std::string& address, std::size_t maxBytes,
                                             Completion done) {
    // The read captures a copy of the root, so it does not depend on this source still existing
    // when it runs.
    return answerLater(
        loop_, [root = root_, address, maxBytes] { return read(root, address, maxBytes); }, std::move(done));
}

AssetSource::Result ContentFolderSource::read(const std::filesystem::path& root, const std::string& address,
                                              std::size_t maxBytes) {
    Result result;
    const AssetAddress parsed = AssetAddress::parse(address);
    result.error = parsed.refusalBy(AssetAddress::Kind::Content, address);
    if (!result.error.empty()) return result;
    // Joined after the address check, because an absolute right-hand path would replace the root.
    const std::filesystem::path file = root / parsed.path();
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec)) {
        result.error = "no file \"" + parsed.path() + "\" in the content folder";
        return result;
    }
    // Checked before the buffer is allocated; a file of exactly maxBytes passes.
    if (size > maxBytes) {
        result.error =
            "\"" + parsed.path() + "\" is larger than the limit of " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    result.bytes.resize(static_cast<std::size_t>(size));
    // A file that shrank since it was measured gives a short read and fails, without handing on
    // partial bytes.
    if (!in.read(result.bytes.data(), static_cast<std::streamsize>(size)) ||
        in.gcount() != static_cast<std::streamsize>(size)) {
        result.bytes.clear();
        result.error = "cannot read \"" + parsed.path() + "\"";
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace platform
