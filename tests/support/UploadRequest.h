#pragma once

#include <string>

#include "platform/net/HttpRequest.h"

namespace testsupport {

// An upload laid out as the game sends it: one part per field, the file part "Filedata" whose bytes
// are followed by two CRLF, the part "Upload", and the closing delimiter without a line break.
class UploadRequest {
public:
    static constexpr const char* kBoundary = "abcdefghijklmnopqrstuvwxyabcdefg";

    static std::string body(const platform::HttpRequest::Fields& fields, const std::string& filename,
                            const std::string& bytes);
    static platform::HttpRequest make(std::string url, const platform::HttpRequest::Fields& fields,
                                      const std::string& filename, const std::string& bytes);
};

}  // namespace testsupport
