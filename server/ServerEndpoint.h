#pragma once

namespace server {

// The requests the community server answers, as its records and request hooks name them.
enum class ServerEndpoint {
    Login,        // POST /login.json
    Logout,       // POST /logout.json
    Register,     // POST /api/v2/register.json
    UploadPaint,  // POST /api/v2/bombings.json (multipart)
    UploadMixed,  // POST /api/v2/bombingUploadMixed.json (multipart)
    Delete,       // POST /api/v2/delete/<id>.json
    Rate,         // POST /api/v2/rate
    Gallery,      // GET /api/v2/bombings.json
    MyBombings,   // GET /api/v2/mybombings.json
    Picture,      // GET /pictures/<id>/<size>/<paint|mixed>-<revision>.png
    File,         // GET /files/<path>: answered only by a request hook (tests), else 404
    Website,      // GET of a page of the product website (WebsitePages)
    Unknown,      // anything else: 404
};

}  // namespace server
