/*
 * Assembles a multipart/form-data body in memory as one string. The boundary is drawn in the
 * constructor, while the static methods read it from the instance that the current Runtime holds,
 * so a body and a header built from getBoundary() agree as long as the same Runtime stays current.
 */
#include "coreLib/loader/UploadPostHelper.h"

#include "platform/core/Runtime.h"

namespace corelib {

namespace {
constexpr std::size_t kBoundaryLength = 32;
constexpr int kLetters = 25;  // 'a' to 'y'
}  // namespace

UploadPostHelper::UploadPostHelper() {
    platform::Random& random = platform::Runtime::current().random();
    for (std::size_t i = 0; i < kBoundaryLength; ++i) {
        int letter = static_cast<int>(random.next() * kLetters);
        // Keeps the letter within 'y' should the product reach 25. A draw of 0.5 gives 12.5, cut
        // to 12, the letter 'm'.
        if (letter >= kLetters) letter = kLetters - 1;
        boundary_ += static_cast<char>('a' + letter);
    }
}

const std::string& UploadPostHelper::getBoundary() {
    return platform::Runtime::current().service<UploadPostHelper>().boundary_;
}

std::string UploadPostHelper::getPostData(const std::string& fileName, std::string_view bytes,
                                          Parameters* parameters) {
    Parameters fresh;
    Parameters& fields = parameters ? *parameters : fresh;
    // With a map from the caller, this replaces its Filename entry, and the change stays in that
    // map after the call.
    fields["Filename"] = fileName;

    const std::string delimiter = "--" + getBoundary() + "\r\n";
    const std::string disposition = "Content-Disposition: form-data; name=\"";
    std::string body;
    for (const auto& [name, value] : fields)
        body += delimiter + disposition + name + "\"\r\n\r\n" + value + "\r\n";
    body += delimiter + disposition + "Filedata\"; filename=\"" + fileName + "\"\r\n" +
            "Content-Type: application/octet-stream\r\n\r\n";
    // Appended by length, so zero bytes in the file do not cut it short.
    body.append(bytes);
    body += "\r\n\r\n";
    body += delimiter + disposition + "Upload\"\r\n\r\nSubmit Query\r\n";
    return body + "--" + getBoundary() + "--";
}

}  // namespace corelib
