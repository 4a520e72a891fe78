#pragma once

#include <string>

#include "server/RecordedRequest.h"

namespace server {

// Sees every request before the server answers it and may answer it itself: how tests record
// requests and inject faults without the program carrying either. Called on the server's threads, so
// an implementation is thread-safe; it may wait, until stopping() is called.
class RequestHook {
public:
    // What becomes of a request: the server's own answer, this one, or none at all.
    struct Verdict {
        enum class Kind { Serve, Answer, Drop };
        Kind kind = Kind::Serve;
        int status = 200;
        std::string body{};
        std::string contentType{};
    };

    virtual ~RequestHook() = default;
    virtual Verdict onRequest(const RecordedRequest& request) = 0;
    // The server is stopping: requests waiting in onRequest must go on now.
    virtual void stopping() = 0;
};

}  // namespace server
