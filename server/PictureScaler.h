#pragma once

#include <optional>
#include <string>

namespace server {

// The three sizes the server keeps of every uploaded PNG: the upload itself, and copies scaled down
// (aspect kept) to 300 and 150 pixels wide; a narrower picture is kept as it is.
class PictureScaler {
public:
    static constexpr int kMediumWidth = 300;
    static constexpr int kSmallWidth = 150;
    // Larger uploads are refused before decoding, so a crafted header cannot ask for gigabytes.
    static constexpr int kMaxSide = 4096;

    struct Sizes {
        std::string original;
        std::string medium;
        std::string small;
    };

    // None, and a reason, for bytes that are not a PNG picture within the size limit.
    static std::optional<Sizes> scale(const std::string& png, std::string* error);
    // The PNG of width x height RGBA pixels, rows top first.
    static std::string encode(const unsigned char* rgba, int width, int height);
};

}  // namespace server
