// The community server's multipart bodies: the input's first line is the request's content type, the
// rest its body.
#include <string>

#include "server/MultipartBody.h"
#include "tests/fuzz/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(fuzzsupport::FuzzRuntime::text(data, size));
    const std::size_t cut = input.find('\n');
    const std::string contentType = input.substr(0, cut);
    const std::string boundary = server::MultipartBody::boundaryOf(contentType);
    if (boundary.empty() || cut == std::string::npos) return 0;
    server::MultipartBody::parse(input.substr(cut + 1), boundary);
    return 0;
}
