#pragma once

#include <filesystem>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

// The browser edition's page folder, served under /play/ as a web server would serve a game: "/play"
// redirects to "/play/" (the page's relative script addresses need the slash), each file goes out
// with its content type, as its build-time ".gz" twin when the browser takes gzip, and with a cache
// rule: an address with a version ("?v=...") names one build of the file and is kept for a year,
// anything else is checked again on every load (ETag) so a new build shows at once.
class PageFiles {
public:
    explicit PageFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Adds the page's routes, which keep their own copy of this; they must come before any catch-all
    // route.
    void install(httplib::Server& http) const;

    // The file that a request's relative path names under the folder; empty unless the path is plain
    // segments only (no "..", ".", empty segments or backslashes) and names a regular file.
    static std::filesystem::path fileUnder(const std::filesystem::path& folder, const std::string& relative);
    // By the file's extension; application/octet-stream for any other.
    static const char* contentType(const std::filesystem::path& file);

private:
    void serve(const httplib::Request& req, httplib::Response& res) const;

    std::filesystem::path folder_;
};

}  // namespace server
