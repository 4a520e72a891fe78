#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The container of a symbol package: named byte entries behind a fixed header and a table, the first
// entry being the JSON manifest. All numbers are little-endian:
//   "MUROPACK", u32 format version, u32 length of the whole file, u32 entry count,
//   per entry: u16 name length, the name, u32 offset from the file's start, u32 length,
//   then the entries' bytes.
// Reading checks every length against the bytes at hand, so a truncated or padded file, or an entry
// reaching outside it, is refused instead of read past its end.
class PackageFile {
public:
    static constexpr std::string_view MAGIC = "MUROPACK";
    static constexpr std::uint32_t VERSION = 1;
    static constexpr const char* MANIFEST = "manifest.json";
    static constexpr std::size_t kMaxBytes = 256u * 1024u * 1024u;
    static constexpr std::size_t kMaxEntries = 4096;

    struct Entry {
        std::string name;
        std::string bytes;
    };

    // A resource name: 1 to 128 letters, digits, '_', '-' and '.', not starting with '.'.
    static bool isEntryName(std::string_view name);

    // Replaces the entries with those of the file; false, with the reason in error, leaving the
    // entries empty, for bytes that are not a whole package file of this version.
    bool read(std::string_view bytes, std::string& error);
    // The file of the entries in their order; the caller puts the manifest first.
    std::string write() const;

    void add(std::string name, std::string bytes) { entries_.push_back({std::move(name), std::move(bytes)}); }
    const std::vector<Entry>& entries() const { return entries_; }
    // The entry of that name, or null.
    const Entry* find(std::string_view name) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace platform
