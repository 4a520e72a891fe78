/*
 * Reads and writes the package container. Reading checks the header, walks the entry table with a
 * cursor while noting each offset and size, and copies the data only when the end of the table,
 * and with it the lowest allowed offset, is known. The entries gather in a local list that
 * replaces the member at the very end, so a refused file leaves nothing half read. Writing
 * computes the same layout from the entries in their order.
 */
#include "platform/assets/PackageFile.h"

#include <set>

namespace platform {

namespace {

constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 4;
constexpr std::size_t kMaxNameBytes = 128;

// Reads little-endian numbers from a view, refusing to pass its end.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}
    bool u16(std::uint32_t& out) { return number(2, out); }
    bool u32(std::uint32_t& out) { return number(4, out); }
    bool text(std::size_t length, std::string& out) {
        // Since at_ never passes the end, the subtraction cannot wrap, whereas at_ + length could.
        if (length > bytes_.size() - at_) return false;
        out.assign(bytes_.substr(at_, length));
        at_ += length;
        return true;
    }
    std::size_t at() const { return at_; }

private:
    bool number(std::size_t width, std::uint32_t& out) {
        if (width > bytes_.size() - at_) return false;
        out = 0;
        // The lowest byte comes first, so 0x34 0x12 gives 0x1234. Going through unsigned char
        // keeps bytes from 0x80 up from spreading their sign into the higher bits.
        for (std::size_t i = 0; i < width; ++i)
            out |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
        at_ += width;
        return true;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

// The counterpart of Cursor's number: 0x1234 in width 2 becomes 0x34 0x12. Bits above the width
// are dropped.
void putNumber(std::string& out, std::uint32_t value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool fail(std::string& error, std::string reason) {
    error = std::move(reason);
    return false;
}

}  // namespace

bool PackageFile::isEntryName(std::string_view name) {
    // With no leading dot here and no slash among the characters below, a name can be neither ".."
    // nor a path into another folder.
    if (name.empty() || name.size() > kMaxNameBytes || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

bool PackageFile::read(std::string_view bytes, std::string& error) {
    entries_.clear();
    if (bytes.size() > kMaxBytes) return fail(error, "too large: " + std::to_string(bytes.size()) + " bytes");
    if (bytes.size() < kHeaderBytes) return fail(error, "truncated: too short for a package header");
    if (bytes.substr(0, MAGIC.size()) != MAGIC) return fail(error, "not a package file (wrong magic)");
    Cursor in(bytes.substr(MAGIC.size()));
    std::uint32_t version = 0, length = 0, count = 0;
    // These three results need no check, because the size test above guarantees the 12 bytes they
    // take.
    in.u32(version);
    in.u32(length);
    in.u32(count);
    if (version != VERSION)
        return fail(error, "package format version " + std::to_string(version) +
                               " is not supported (expected " + std::to_string(VERSION) + ")");
    if (length != bytes.size())
        return fail(error, (bytes.size() < length ? "truncated: " : "damaged: ") +
                               std::to_string(bytes.size()) + " bytes where the header announces " +
                               std::to_string(length));
    // Refusing zero entries also makes the front() call further down valid.
    if (count == 0 || count > kMaxEntries)
        return fail(error, "damaged: " + std::to_string(count) + " entries");

    Cursor table(bytes.substr(kHeaderBytes));
    std::vector<Entry> read;
    std::set<std::string> names;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spans;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t nameLength = 0, offset = 0, size = 0;
        Entry entry;
        if (!table.u16(nameLength) || !table.text(nameLength, entry.name) || !table.u32(offset) ||
            !table.u32(size))
            return fail(error, "truncated: the entry table ends early");
        if (!isEntryName(entry.name))
            return fail(error, "damaged: entry " + std::to_string(i) + " has a bad name");
        if (!names.insert(entry.name).second)
            return fail(error, "damaged: entry \"" + entry.name + "\" occurs twice");
        read.push_back(std::move(entry));
        spans.emplace_back(offset, size);
    }
    // The cursor counts from the end of the header, so the header is added back. A lone entry
    // "manifest.json" takes 2 + 13 + 4 + 4 = 23 table bytes, so its data may start at 20 + 23 =
    // 43.
    const std::size_t dataStart = kHeaderBytes + table.at();
    for (std::size_t i = 0; i < read.size(); ++i) {
        const auto [offset, size] = spans[i];
        // The offset is tested against the file size first, so the subtraction cannot wrap. In a
        // file of 100 bytes, offset 90 with size 20 is refused because only 10 bytes remain.
        if (offset < dataStart || offset > bytes.size() || size > bytes.size() - offset)
            return fail(error, "damaged: entry \"" + read[i].name + "\" lies outside the file");
        read[i].bytes.assign(bytes.substr(offset, size));
    }
    if (read.front().name != MANIFEST)
        return fail(error, std::string("damaged: the first entry is not ") + MANIFEST);
    entries_ = std::move(read);
    return true;
}

std::string PackageFile::write() const {
    std::size_t tableBytes = 0;
    for (const auto& e : entries_)
        tableBytes += 2 + e.name.size() + 4 + 4;
    // The table's size must be known before the first entry is written, as every offset counts
    // from the start of the file.
    std::size_t offset = kHeaderBytes + tableBytes;
    std::size_t total = offset;
    for (const auto& e : entries_)
        total += e.bytes.size();

    std::string out(MAGIC);
    putNumber(out, VERSION, 4);
    putNumber(out, static_cast<std::uint32_t>(total), 4);
    putNumber(out, static_cast<std::uint32_t>(entries_.size()), 4);
    for (const auto& e : entries_) {
        putNumber(out, static_cast<std::uint32_t>(e.name.size()), 2);
        out += e.name;
        putNumber(out, static_cast<std::uint32_t>(offset), 4);
        putNumber(out, static_cast<std::uint32_t>(e.bytes.size()), 4);
        offset += e.bytes.size();
    }
    // The data must follow in the same order as the table, since the offsets were added up that
    // way.
    for (const auto& e : entries_)
        out += e.bytes;
    return out;
}

const PackageFile::Entry* PackageFile::find(std::string_view name) const {
    // If add was given the same name twice, the earlier entry is found.
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace platform
