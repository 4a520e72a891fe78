#pragma once

#include <optional>
#include <string>

#include "server/CommunityStore.h"

namespace server {

// The product website's pages that the game opens, as plain pages of the local server, so no link of
// the game ends in an error in local play: the home page "/", a bombing "/bombings/ID", a writer
// "/writer/ID", the sign-up "/users/sign_up", and the stand-ins of the store and social pages
// ("/apps/android", "/apps/ios", "/community"). Names from the store are escaped.
class WebsitePages {
public:
    explicit WebsitePages(CommunityStore& store) : store_(store) {}

    // The page of the path: its status and HTML.
    struct Page {
        int status = 200;
        std::string html;
    };
    // None for a path that is no website page.
    std::optional<Page> page(const std::string& path, bool servesPlay);

private:
    Page bombing(std::int64_t id);
    Page writer(std::int64_t id);

    CommunityStore& store_;
};

}  // namespace server
