/*
 * Lays out a multipart/form-data body by hand in body(), and has make() post it raw under a
 * Content-Type that names the same kBoundary, without which a receiver could not split the parts.
 */
#include "tests/support/UploadRequest.h"

namespace testsupport {

std::string UploadRequest::body(const platform::HttpRequest::Fields& fields, const std::string& filename,
                                const std::string& bytes) {
    // A delimiter is two hyphens and the boundary. The header names the boundary without those
    // hyphens, and the closing delimiter has two more at its end.
    const std::string delimiter = std::string("--") + kBoundary + "\r\n";
    std::string out;
    for (const auto& [name, value] : fields)
        out += delimiter + "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    out += delimiter + "Content-Disposition: form-data; name=\"Filedata\"; filename=\"" + filename +
           "\"\r\n" + "Content-Type: application/octet-stream\r\n\r\n" + bytes + "\r\n\r\n";
    out += delimiter + "Content-Disposition: form-data; name=\"Upload\"\r\n\r\nSubmit Query\r\n";
    return out + "--" + kBoundary + "--";
}

platform::HttpRequest UploadRequest::make(std::string url, const platform::HttpRequest::Fields& fields,
                                          const std::string& filename, const std::string& bytes) {
    return platform::HttpRequest::postRaw(
        std::move(url), body(fields, filename, bytes),
        {{"Content-Type", std::string("multipart/form-data; boundary=") + kBoundary},
         {"Cache-Control", "no-cache"}});
}

}  // namespace testsupport
