/*
 * Turns a path into a complete HTML page. page() picks the page, bombing() and writer() fill
 * theirs from the store, and document() puts the common frame around each. An unknown path gives
 * no page at all, while a well-formed path to a missing bombing or writer gives a page with status
 * 404.
 */
#include "server/WebsitePages.h"

#include <regex>

#include "platform/text/HtmlParser.h"

namespace server {

namespace {

std::string escaped(const std::string& text) {
    return platform::HtmlParser::escape(text);
}

// The title is escaped here, but the body goes in as HTML, so callers must escape any stored text
// they put in it.
std::string document(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + escaped(title) +
           " - Murovant</title></head>\n<body><h1>" + escaped(title) + "</h1>\n" + body +
           "\n<p><a href=\"/\">Murovant</a></p></body></html>\n";
}

// Prefers the mixed picture once it has a revision above 0. Bombing 7 with paint revision 2 and
// mixed revision 0 gives "/pictures/7/medium/paint-2.png"; the revision in the name gives each new
// version an address of its own.
std::string picture(const CommunityStore::Bombing& b) {
    const int revision = b.mixedRevision > 0 ? b.mixedRevision : b.paintRevision;
    const char* name = b.mixedRevision > 0 ? "mixed" : "paint";
    return "<img src=\"/pictures/" + std::to_string(b.id) + "/medium/" + name + "-" +
           std::to_string(revision) + ".png\" alt=\"bombing " + std::to_string(b.id) + "\">";
}

}  // namespace

std::optional<WebsitePages::Page> WebsitePages::page(const std::string& path, bool servesPlay) {
    // At most 18 digits are accepted, so std::stoll below can't overflow: the largest id,
    // 999999999999999999, fits in 64 bits. A longer number is no website path. The expressions are
    // static and compiled once.
    static const std::regex bombingPath(R"(/bombings/(\d{1,18}))"), writerPath(R"(/writer/(\d{1,18}))");
    std::smatch match;
    if (path == "/")
        return Page{200,
                    document("Murovant",
                             std::string("<p>The local community server of Murovant.</p>") +
                                 (servesPlay ? "<p><a href=\"/play/\">Play in the browser</a></p>" : ""))};
    if (std::regex_match(path, match, bombingPath)) return bombing(std::stoll(match[1].str()));
    if (std::regex_match(path, match, writerPath)) return writer(std::stoll(match[1].str()));
    if (path == "/users/sign_up")
        return Page{200, document("Sign up",
                                  "<p>Register in the game: open the welcome screen and choose "
                                  "register. The local server confirms new accounts at once.</p>")};
    if (path == "/apps/android" || path == "/apps/ios")
        return Page{200, document(path == "/apps/ios" ? "Murovant for iOS" : "Murovant for Android",
                                  "<p>The store page of the app. Thanks for rating Murovant!</p>")};
    if (path == "/community")
        return Page{200, document("The Murovant community", "<p>News and battles of the writers.</p>")};
    return std::nullopt;
}

// An unpublished bombing gets the same answer as a missing one, so the page doesn't reveal that it
// exists.
WebsitePages::Page WebsitePages::bombing(std::int64_t id) {
    const auto b = store_.bombing(id);
    if (!b || !b->details.published)
        return Page{404, document("No such bombing", "<p>This bombing is not in the galleries.</p>")};
    return Page{
        200, document("Bombing " + std::to_string(id),
                      "<p>by <a href=\"/writer/" + std::to_string(b->userId) + "\">" + escaped(b->username) +
                          "</a>, " + std::to_string(b->numberOfRates) + " ratings</p>\n" + picture(*b))};
}

// The name is taken from unpublished bombings too. A writer with only those gets status 200 and an
// empty gallery text, while an id without bombings leaves the name empty and gets 404.
WebsitePages::Page WebsitePages::writer(std::int64_t id) {
    std::string name, list;
    for (const auto& b : store_.bombingsOf(id)) {
        name = b.username;
        if (b.details.published)
            list += "<li><a href=\"/bombings/" + std::to_string(b.id) + "\">" + picture(b) + "</a></li>\n";
    }
    if (name.empty()) return Page{404, document("No such writer", "<p>No bombings of this writer.</p>")};
    return Page{200, document("Writer " + name, list.empty() ? "<p>No published bombings yet.</p>"
                                                             : "<ul>\n" + list + "</ul>")};
}

}  // namespace server
