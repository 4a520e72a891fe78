#pragma once

#include <string>

namespace platform {

// What an address given to the loader may reach. A content path is relative and stays inside the
// content root (the content folder, or the configured content address over HTTP); its query and
// fragment (the "?v=" version suffix) are dropped and "." segments folded away. An http or https
// address is remote, for pictures that the community server hands out. A "file://" address with an
// absolute path of plain segments is a device file, for the pictures of the device bombing store
// (whose source serves its own folder only). Everything else is refused: "..", absolute paths, other
// schemes, backslashes, percent escapes (a server would decode them into ".." again) and control
// characters.
class AssetAddress {
public:
    enum class Kind { Content, Remote, DeviceFile, Refused };

    static AssetAddress parse(const std::string& address);

    Kind kind() const { return kind_; }
    // Content: the normalised path ("images/wall_800.png"); Remote: the address as given; DeviceFile:
    // the native path ("/data/images/bombing_-815.png").
    const std::string& path() const { return path_; }
    // Refused: why.
    const std::string& reason() const { return reason_; }
    // Why a source that serves only addresses of the kind refuses this one, the address given as
    // written; empty when the kind is this one's.
    std::string refusalBy(Kind served, const std::string& address) const;

private:
    // The rest of a "file://" address.
    static AssetAddress deviceFile(const std::string& path);
    AssetAddress(Kind kind, std::string path, std::string reason)
        : kind_(kind), path_(std::move(path)), reason_(std::move(reason)) {}

    Kind kind_;
    std::string path_;
    std::string reason_;
};

}  // namespace platform
