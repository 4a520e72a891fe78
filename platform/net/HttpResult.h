#pragma once

#include <string>
#include <utility>

namespace platform {

// How one HTTP request ended.
struct HttpResult {
    enum class Outcome {
        Answer,            // a 2xx status
        ErrorStatus,       // an answer with any other status
        TransportFailure,  // no complete answer: no connection, a dropped connection, a TLS failure
        Refused,           // never sent: an empty or malformed address, a scheme other than http(s)
    };

    static HttpResult refused(std::string reason) { return {Outcome::Refused, 0, {}, std::move(reason)}; }

    bool ok() const { return outcome == Outcome::Answer; }
    // "answer", "error status", "transport failure" or "refused", for log lines.
    const char* outcomeName() const;

    Outcome outcome = Outcome::TransportFailure;
    // The last HTTP status seen, 0 when there was none.
    int status = 0;
    // The answer's bytes as received (error answers included).
    std::string body;
    // For failures, the platform's description; it never holds an address, a body or a header value.
    std::string error;
};

}  // namespace platform
