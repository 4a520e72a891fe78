/*
 * Checks how an address string is sorted into content path, remote address, device file or
 * refusal, and what is kept of it. One table drives one loop: each row is parsed and its kind
 * compared, then either the path must match exactly or the reason must contain a given word. The
 * rows are plain strings, and the test creates none of the files they name.
 */
#include <gtest/gtest.h>

#include "platform/assets/AssetAddress.h"

using platform::AssetAddress;

TEST(AssetAddress, KeepsContentPathsInsideTheContentRoot) {
    const struct {
        const char* address;
        AssetAddress::Kind kind;
        const char* path;  // the normalised path, or a word of the refusal
    } cases[] = {
        {"config.xml", AssetAddress::Kind::Content, "config.xml"},
        {"assets/menu.mvp?v=42", AssetAddress::Kind::Content, "assets/menu.mvp"},
        {"./images/wall_berlin_800.png", AssetAddress::Kind::Content, "images/wall_berlin_800.png"},
        {"trains//wall.mvp#top", AssetAddress::Kind::Content, "trains/wall.mvp"},
        {"http://127.0.0.1:8765/bombings/1.png", AssetAddress::Kind::Remote,
         "http://127.0.0.1:8765/bombings/1.png"},
        {"HTTPS://example.org/a.png", AssetAddress::Kind::Remote, "HTTPS://example.org/a.png"},
        {"../secret.txt", AssetAddress::Kind::Refused, ".."},
        {"images/../../etc/passwd", AssetAddress::Kind::Refused, ".."},
        {"./images/..%2f..%2fetc_800.png", AssetAddress::Kind::Refused, "percent"},
        {"/etc/passwd", AssetAddress::Kind::Refused, "absolute"},
        {"images\\..\\x.png", AssetAddress::Kind::Refused, "backslash"},
        // Device files: what the address names, which the device store's source confines to its folder.
        {"file:///data/images/bombing_-815.png", AssetAddress::Kind::DeviceFile,
         "/data/images/bombing_-815.png"},
        {"FILE:///etc/passwd", AssetAddress::Kind::DeviceFile, "/etc/passwd"},
        {"file://images/x.png", AssetAddress::Kind::Refused, "no absolute path"},
        {"file:///data/images/../../etc/passwd", AssetAddress::Kind::Refused, "\"..\" segment"},
        {"file:///data//x.png", AssetAddress::Kind::Refused, "empty"},
        {"file:///data/images/", AssetAddress::Kind::Refused, "empty"},
        {"file:///data/%2e%2e/x.png", AssetAddress::Kind::Refused, "percent"},
        {"file:///data/x.png?v=3", AssetAddress::Kind::Refused, "query"},
        {"file:data/x.png", AssetAddress::Kind::Refused, "\"file:\""},
        {"D://bombings/x.png", AssetAddress::Kind::Refused, "scheme"},
        {"javascript:alert(1)", AssetAddress::Kind::Refused, "scheme"},
        {"http:///nohost", AssetAddress::Kind::Refused, "host"},
        {"images/a\nb.png", AssetAddress::Kind::Refused, "control"},
        {"?v=3", AssetAddress::Kind::Refused, "empty"},
        {"images/", AssetAddress::Kind::Refused, "no file"},
    };
    for (const auto& c : cases) {
        const AssetAddress a = AssetAddress::parse(c.address);
        EXPECT_EQ(a.kind(), c.kind) << c.address;
        // The reason is searched for a word, not compared whole, so its wording may change while
        // the word stays. The word also pins which rule refused: "images\..\x.png" must be turned
        // down for its backslash.
        if (c.kind == AssetAddress::Kind::Refused)
            EXPECT_NE(a.reason().find(c.path), std::string::npos) << c.address << ": " << a.reason();
        else
            EXPECT_EQ(a.path(), c.path) << c.address;
    }
}
