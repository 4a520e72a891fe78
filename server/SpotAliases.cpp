/*
 * Reads the ids of each spot from the configuration into one set per spot, then answers whether a
 * spot passes a filter. Two ids mean the same spot when one set holds both.
 */
#include "server/SpotAliases.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNodeList.h"

namespace server {

std::optional<SpotAliases> SpotAliases::read(const std::filesystem::path& configFile, std::string* error) {
    std::ifstream in(configFile, std::ios::binary);
    if (!in) {
        if (error) *error = "can't read " + configFile.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    const auto document = platform::XmlDocument::parse(text.str());
    // A well-formed document with another root is refused too; the parser's message is added only
    // if there is one.
    if (!document.ok() || document.root().name() != "data") {
        if (error)
            *error = configFile.string() + " is no configuration" +
                     (document.error().empty() ? "" : ": " + document.error());
        return std::nullopt;
    }
    SpotAliases aliases;
    for (const auto& spot : document.root().children("spots").children("spot")) {
        // The spot's own id and its alternatives go into one list, as lookups treat them alike.
        std::vector<std::string> ids{spot.children("id").text()};
        for (const auto& other : spot.children("alternativeIds").children("id"))
            ids.push_back(other.text());
        aliases.add(std::move(ids));
    }
    return aliases;
}

// Empty ids are dropped, since they would make unrelated spots match each other; a spot left with
// no id is not counted.
void SpotAliases::add(std::vector<std::string> ids) {
    ids.erase(std::remove(ids.begin(), ids.end(), std::string()), ids.end());
    if (!ids.empty()) spots_.emplace_back(ids.begin(), ids.end());
}

bool SpotAliases::listed(const std::string& spotId, const std::vector<std::string>& filter) const {
    const auto named = [&filter](const std::string& id) {
        return std::find(filter.begin(), filter.end(), id) != filter.end();
    };
    // This direct match also serves ids that no spot has. An empty filter lists nothing.
    if (named(spotId)) return true;
    // With the set {"wall_berlin", "7"}, a bombing at "wall_berlin" passes the filter {"7"}.
    return std::any_of(spots_.begin(), spots_.end(), [&](const std::set<std::string>& ids) {
        return ids.count(spotId) && std::any_of(ids.begin(), ids.end(), named);
    });
}

}  // namespace server
