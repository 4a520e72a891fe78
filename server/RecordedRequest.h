#pragma once

#include <string>
#include <utility>
#include <vector>

#include "server/ServerEndpoint.h"

namespace server {

// One request as it reached the server, before any fault was applied.
struct RecordedRequest {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    struct Part {
        std::string name;
        std::string filename;
        std::string contentType;
        std::string bytes;
    };

    // The first value of the name (headers case-insensitively), or empty text.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
    std::string queryField(const std::string& name) const;
    // A form field, from an url-encoded body or from a multipart part without a file name.
    std::string field(const std::string& name) const;
    bool hasField(const std::string& name) const;
    const Part* part(const std::string& name) const;

    ServerEndpoint endpoint = ServerEndpoint::Unknown;
    std::string method;
    std::string path;
    // The query as sent, without "?", and decoded.
    std::string query;
    Pairs queryFields;
    Pairs headers;
    std::string body;
    Pairs formFields;
    std::vector<Part> parts;
};

}  // namespace server
