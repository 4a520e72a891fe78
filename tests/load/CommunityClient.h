#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace httplib {
class Client;
}

namespace testload {

// One writer's connection to the community server, making the game's requests (forms, multipart
// uploads, gallery pages) with cpp-httplib's client on one kept-alive connection. For load runs and
// the tests that start the server program; use it from one thread at a time.
class CommunityClient {
public:
    struct Answer {
        // 0: no answer came (refused, dropped or timed out).
        int status = 0;
        std::string body;
        bool ok() const { return status == 200; }
    };

    // With a token, the client is logged in from the start.
    explicit CommunityClient(const std::string& url, std::string token = "");
    ~CommunityClient();

    // Registers and logs in (the program confirms accounts at once); the token is kept for the rest.
    Answer registerUser(const std::string& username, const std::string& password);
    Answer login(const std::string& username, const std::string& password);
    const std::string& token() const { return token_; }
    // Ends the client's token, named in the form as a client without the session cookie does.
    Answer logout();
    // The paint layer (id 0: a new bombing) or the composite of a bombing, as the game uploads them.
    Answer uploadPaint(std::int64_t id, const std::string& png, bool hidden);
    Answer uploadMixed(std::int64_t id, const std::string& png);
    Answer remove(std::int64_t id);
    Answer gallery(const std::string& type, int page);
    Answer myBombings();
    Answer get(const std::string& path);

private:
    Answer upload(const std::string& path, std::int64_t id, const std::string& png, bool hidden);
    Answer postForm(const std::string& path, const std::string& body);

    std::unique_ptr<httplib::Client> http_;
    std::string token_;
};

}  // namespace testload
