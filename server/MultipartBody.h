#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/RecordedRequest.h"

namespace server {

// Reads a multipart/form-data body (RFC 7578) from its raw bytes. A part's bytes run up to the CRLF
// before the next delimiter, so an upload that ends its file in an extra CRLF keeps that CRLF.
class MultipartBody {
public:
    // The boundary of a "multipart/form-data; boundary=..." content type, or empty text.
    static std::string boundaryOf(const std::string& contentType);
    // None when the body does not follow the form.
    static std::optional<std::vector<RecordedRequest::Part>> parse(const std::string& body,
                                                                   const std::string& boundary);
};

}  // namespace server
