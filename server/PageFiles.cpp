/*
 * Answers requests under /play/ from a folder on disk. A request's path is first checked and
 * resolved by fileUnder, then serve chooses between the file and its ".gz" twin, sets the caching
 * headers, and answers with 304 or the bytes. The entity tag is taken from the file really sent,
 * so the two encodings never share one. Nothing is kept between requests: a changed file is
 * noticed by the next one.
 */
#include "server/PageFiles.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace server {

namespace {

// A year: the longest time caches are asked to keep anything.
constexpr const char* kVersionedCache = "public, max-age=31536000, immutable";
// Caches may store the file but have to ask again before using it; the entity tag keeps that
// answer short.
constexpr const char* kUnversionedCache = "no-cache";

// The items of a comma-separated header, without their blanks.
std::vector<std::string> headerItems(const std::string& header) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < header.size()) {
        auto end = header.find(',', start);
        if (end == std::string::npos) end = header.size();
        std::string item = header.substr(start, end - start);
        // Blanks inside an item go too, so "gzip; q=0.5" becomes "gzip;q=0.5" and can be searched
        // without regard to spacing.
        item.erase(std::remove(item.begin(), item.end(), ' '), item.end());
        items.push_back(std::move(item));
        start = end + 1;
    }
    return items;
}

// True when the Accept-Encoding header takes gzip: named, or "*", without the weight 0.
bool acceptsGzip(const std::string& header) {
    // The first item that names gzip or "*" decides: "br, gzip;q=0" gives false, "br, gzip" gives
    // true.
    for (const auto& item : headerItems(header)) {
        const auto semicolon = item.find(';');
        const std::string coding = item.substr(0, semicolon);
        if (coding != "gzip" && coding != "*") continue;
        const auto weight = item.find("q=", semicolon);
        return semicolon == std::string::npos || weight == std::string::npos ||
               std::strtod(item.c_str() + weight + 2, nullptr) > 0;
    }
    return false;
}

// True when the If-None-Match header names the tag (weakly or not), or is "*".
bool matchesTag(const std::string& header, const std::string& tag) {
    for (auto item : headerItems(header)) {
        // The weak mark is dropped because a cache may hold the tag in its weak form, and for a
        // 304 the weak comparison is enough.
        if (item.rfind("W/", 0) == 0) item.erase(0, 2);
        if (item == tag || item == "*") return true;
    }
    return false;
}

// Names one version of one encoding of the file: its size and modification time.
std::string entityTag(const std::filesystem::path& file, bool gzip) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    const auto time = std::filesystem::last_write_time(file, error).time_since_epoch();
    return "\"" + std::to_string(size) + "-" +
           std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(time).count()) +
           (gzip ? "-gz" : "") + "\"";
}

}  // namespace

void PageFiles::install(httplib::Server& http) const {
    http.Get("/play", [](const httplib::Request& req, httplib::Response& res) {
        // The query is carried over, so "/play?v=3" leads to "/play/?v=3" and the page still sees
        // its parameters.
        const auto question = req.target.find('?');
        res.set_redirect("/play/" + (question == std::string::npos ? "" : req.target.substr(question)), 301);
    });
    http.Get(R"(/play/(.*))",
             [files = *this](const httplib::Request& req, httplib::Response& res) { files.serve(req, res); });
}

std::filesystem::path PageFiles::fileUnder(const std::filesystem::path& folder, const std::string& relative) {
    if (folder.empty() || relative.empty() || relative.find('\\') != std::string::npos) return {};
    const std::filesystem::path path(relative);
    // A root segment must be refused as well: "/play//etc/x" yields the relative text "/etc/x",
    // and joining an absolute path would replace the folder instead of extending it. A trailing
    // slash gives an empty last segment and is refused too.
    for (const auto& segment : path)
        if (segment.empty() || segment == "." || segment == ".." || segment == "/") return {};
    std::error_code error;
    const auto file = folder / path;
    return std::filesystem::is_regular_file(file, error) ? file : std::filesystem::path();
}

const char* PageFiles::contentType(const std::filesystem::path& file) {
    static const std::pair<const char*, const char*> types[] = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".xml", "application/xml"},
        {".json", "application/json"},
    };
    // Only the last suffix counts, so "a.min.js" is a script. The comparison is case-sensitive:
    // ".PNG" falls through to the default.
    const std::string extension = file.extension().string();
    for (const auto& [ending, type] : types)
        if (extension == ending) return type;
    return "application/octet-stream";
}

void PageFiles::serve(const httplib::Request& req, httplib::Response& res) const {
    // The address "/play/" itself matches with an empty capture and means the index page.
    const std::string relative = req.matches[1].str().empty() ? "index.html" : req.matches[1].str();
    const auto file = fileUnder(folder_, relative);
    if (file.empty()) {
        res.status = 404;
        res.set_content("Not found", "text/plain");
        return;
    }
    auto served = file;
    // Appended, not replaced: "app.js" has the twin "app.js.gz". The original path stays in file,
    // as the content type must come from ".js" and not from ".gz".
    served += ".gz";
    std::error_code error;
    const bool gzip = acceptsGzip(req.get_header_value("Accept-Encoding")) &&
                      std::filesystem::is_regular_file(served, error);
    if (!gzip) served = file;

    // Every answer depends on Accept-Encoding, as caches must know.
    res.set_header("Vary", "Accept-Encoding");
    // Only the presence of "v" matters; its value is not compared with anything.
    res.set_header("Cache-Control", req.has_param("v") ? kVersionedCache : kUnversionedCache);
    const std::string tag = entityTag(served, gzip);
    res.set_header("ETag", tag);
    // Decided before the file is read, and after the headers are set, so a 304 carries the same
    // Vary, Cache-Control and ETag as the full answer.
    if (matchesTag(req.get_header_value("If-None-Match"), tag)) {
        res.status = 304;
        return;
    }
    std::ifstream in(served, std::ios::binary);
    // The provider runs after this method has returned, so it shares ownership of the bytes
    // instead of referring to a local.
    auto bytes =
        std::make_shared<std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (gzip) res.set_header("Content-Encoding", "gzip");
    res.status = 200;
    // A sized provider: httplib leaves its bytes as they are, where it would compress a text body again.
    res.set_content_provider(bytes->size(), contentType(file),
                             [bytes](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 sink.write(bytes->data() + offset, std::min(length, bytes->size() - offset));
                                 return true;
                             });
}

}  // namespace server
