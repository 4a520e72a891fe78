#pragma once

#include <optional>
#include <string_view>

namespace platform {

// The three editions built from one code base.
enum class Edition { Web, Android, IOS };

const char* editionName(Edition edition);  // "web", "android", "ios"
std::optional<Edition> parseEdition(std::string_view name);

}  // namespace platform
