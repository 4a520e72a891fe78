/*
 * Splits a multipart body into its parts by searching for the delimiter text, without decoding any
 * content. boundaryOf takes the boundary from the request's content type, and parse then walks
 * from delimiter to delimiter, giving each header block to readHeaders. One malformed part refuses
 * the whole body, so a caller never gets a partial list.
 */
#include "server/MultipartBody.h"

#include <strings.h>

namespace server {

namespace {

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Text that is not enclosed in quotes comes back as it is. Inside quotes a backslash gives way to
// the character after it, so "a\"b" becomes a"b.
std::string unquote(const std::string& value) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return value;
    std::string out;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
        // The bound keeps the closing quote from being taken as the escaped character.
        if (value[i] == '\\' && i + 2 < value.size()) ++i;
        out += value[i];
    }
    return out;
}

// The ";"-separated parameters of a header value; a ";" inside quotes belongs to the value.
std::vector<std::string> splitParameters(const std::string& value) {
    // Starts with one item, so callers can use front() even when the value is empty.
    std::vector<std::string> items(1);
    bool quoted = false;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '"') quoted = !quoted;
        // An escaped quote must not toggle the quoted state. The backslash is kept here, as
        // unquote resolves it later.
        if (c == '\\' && quoted && i + 1 < value.size()) {
            items.back() += c;
            items.back() += value[++i];
            continue;
        }
        if (c == ';' && !quoted)
            items.emplace_back();
        else
            items.back() += c;
    }
    return items;
}

// Fills the part's name, filename and content type from one header block. It fails on a line
// without a colon, a disposition other than form-data, or a missing or empty name; other headers
// are skipped.
bool readHeaders(const std::string& block, RecordedRequest::Part& part) {
    size_t start = 0;
    while (start < block.size()) {
        auto end = block.find("\r\n", start);
        if (end == std::string::npos) end = block.size();
        const std::string line = block.substr(start, end - start);
        // After the last line this lies beyond the block's end, which stops the loop.
        start = end + 2;
        const auto colon = line.find(':');
        if (colon == std::string::npos) return false;
        const std::string name = trim(line.substr(0, colon));
        const std::string value = trim(line.substr(colon + 1));
        if (strcasecmp(name.c_str(), "Content-Type") == 0) {
            part.contentType = value;
        } else if (strcasecmp(name.c_str(), "Content-Disposition") == 0) {
            const auto items = splitParameters(value);
            if (strcasecmp(trim(items.front()).c_str(), "form-data") != 0) return false;
            for (size_t i = 1; i < items.size(); ++i) {
                const std::string item = trim(items[i]);
                const auto equals = item.find('=');
                if (equals == std::string::npos) continue;
                const std::string key = trim(item.substr(0, equals));
                const std::string text = unquote(trim(item.substr(equals + 1)));
                if (strcasecmp(key.c_str(), "name") == 0) part.name = text;
                if (strcasecmp(key.c_str(), "filename") == 0) part.filename = text;
            }
        }
    }
    return !part.name.empty();
}

}  // namespace

std::string MultipartBody::boundaryOf(const std::string& contentType) {
    const auto items = splitParameters(contentType);
    if (strcasecmp(trim(items.front()).c_str(), "multipart/form-data") != 0) return {};
    for (size_t i = 1; i < items.size(); ++i) {
        const std::string item = trim(items[i]);
        if (strncasecmp(item.c_str(), "boundary=", 9) == 0) return unquote(item.substr(9));
    }
    return {};
}

std::optional<std::vector<RecordedRequest::Part>> MultipartBody::parse(const std::string& body,
                                                                       const std::string& boundary) {
    if (boundary.empty()) return std::nullopt;
    const std::string delimiter = "--" + boundary;
    const std::string next = "\r\n" + delimiter;
    size_t pos;
    // The first delimiter may open the body without a line break before it; every later one needs
    // its CRLF, which belongs to the delimiter and not to the content.
    if (body.compare(0, delimiter.size(), delimiter) == 0) {
        pos = delimiter.size();
    } else {
        const auto first = body.find(next);  // after a preamble
        if (first == std::string::npos) return std::nullopt;
        pos = first + next.size();
    }
    std::vector<RecordedRequest::Part> parts;
    for (;;) {
        // "--" right after a delimiter closes the body, and whatever follows is ignored. This is
        // the only successful way out, so a body cut off early is refused.
        if (body.compare(pos, 2, "--") == 0) return parts;
        const auto lineEnd = body.find("\r\n", pos);
        // Only blanks may follow the delimiter on its line: with the boundary "ab", a line "--abc"
        // refuses the body.
        if (lineEnd == std::string::npos || trim(body.substr(pos, lineEnd - pos)) != "") return std::nullopt;
        pos = lineEnd + 2;
        size_t contentStart;
        RecordedRequest::Part part;
        // An empty header block is caught here, so that the search for a blank line cannot run on
        // into the content. Such a part has no name and is refused below.
        if (body.compare(pos, 2, "\r\n") == 0) {
            contentStart = pos + 2;
        } else {
            const auto headersEnd = body.find("\r\n\r\n", pos);
            if (headersEnd == std::string::npos) return std::nullopt;
            if (!readHeaders(body.substr(pos, headersEnd - pos), part)) return std::nullopt;
            contentStart = headersEnd + 4;
        }
        if (part.name.empty()) return std::nullopt;
        // An empty content is found at contentStart itself, since the blank line's CRLF and the
        // delimiter's are separate.
        const auto contentEnd = body.find(next, contentStart);
        if (contentEnd == std::string::npos) return std::nullopt;
        part.bytes = body.substr(contentStart, contentEnd - contentStart);
        parts.push_back(std::move(part));
        pos = contentEnd + next.size();
    }
}

}  // namespace server
