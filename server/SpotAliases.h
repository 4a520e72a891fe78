#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace server {

// The ids the game knows each spot by: its own ("wall_berlin") and its alternative ids, among them
// the number that the galleries' spot filter asks for ("spot_ids=1,2,..."). A bombing stored under
// any id of a spot is listed when the filter names any id of that spot; an id no spot has stands
// for itself alone.
class SpotAliases {
public:
    // The spots of a game's configuration ("config.xml": every spots/spot with its id and
    // alternativeIds/id); none, with the reason, when the file can't be read or is no configuration.
    static std::optional<SpotAliases> read(const std::filesystem::path& configFile,
                                           std::string* error = nullptr);
    // One spot's ids, own id first.
    void add(std::vector<std::string> ids);

    bool listed(const std::string& spotId, const std::vector<std::string>& filter) const;
    std::size_t spotCount() const { return spots_.size(); }

private:
    std::vector<std::set<std::string>> spots_;
};

}  // namespace server
