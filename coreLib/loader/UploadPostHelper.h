#pragma once

#include <map>
#include <string>
#include <string_view>

namespace corelib {

// Builds the multipart body of a picture upload. The boundary is made once per run (the Runtime's
// service) and every upload of the run uses it.
class UploadPostHelper {
public:
    // Form fields by name; on the wire they follow one another in no fixed order.
    using Parameters = std::map<std::string, std::string>;

    // 32 letters, each drawn uniformly from 'a' to 'y' with the run's random source.
    UploadPostHelper();

    static const std::string& getBoundary();
    // One part per parameter (Filename = fileName is added to parameters, or to a fresh map), the
    // file part "Filedata" whose bytes are followed by two CRLF, the part "Upload", and the closing
    // delimiter without a line break after it. Values go in as given (UTF-8).
    static std::string getPostData(const std::string& fileName, std::string_view bytes,
                                   Parameters* parameters = nullptr);

private:
    std::string boundary_;
};

}  // namespace corelib
