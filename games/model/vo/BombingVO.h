#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/geom/Rectangle.h"

namespace platform {
class StoreValue;
}

namespace games {

// One bombing as every screen sees it, filled once from a server bombing object or from a record of
// the device store. Texts that the source did not give are empty. Only the gallery model changes a
// filled record (alternativeSpotId, imagePosition).
class BombingVO {
public:
    // Every field at its default; the device fill (hydrateFromSO) follows.
    BombingVO() = default;
    // Filled from a server bombing object. An object that holds only "id" names a bombing for
    // deletion; only its id counts then.
    explicit BombingVO(const nlohmann::json& data);

    // Fills the record from a device-store record (id, image, imageMixed, imageMixedMedium,
    // imageMixedSmall, spotId, username, createdAtTimeStamp); every other field keeps its default.
    void hydrateFromSO(const platform::StoreValue& record);

    // The public link: the website's address followed by "/bombings/" and the id.
    std::string getBombingUrl() const;
    // A debug dump of every field, for log lines.
    std::string toString() const;

    // A new device-only id from the clock: its milliseconds since 1970 cut to their low 32 bits, read
    // as two's complement and negated when positive. 0 (one clock value in 2^32) gives -1, as the
    // device store takes 0 for "no id yet".
    static std::int32_t makeDeviceId(std::int64_t msSince1970);
    // The id to send to the server: a device-only (negative) id, or none, is sent as 0.
    static std::int32_t serverId(const std::string& id);

    bool hasRating = false;
    std::string createdAt;
    std::string spotId;
    // The local stand-in for spotId when this configuration does not know it (hall-of-fame bombings).
    std::string alternativeSpotId;
    std::string id;
    // "bombing_" + id: the id of the loaded picture.
    std::string assetsId;
    std::string image;
    std::string imageMedium;
    std::string imageSmall;
    std::string imageMixed;
    std::string imageMixedMedium;
    std::string imageMixedSmall;
    std::string username;
    std::int32_t userId = 0;
    std::int32_t rateScore = 0;
    std::int32_t numberOfRates = 0;
    double ratingAverage = 0;
    bool fromServer = false;
    bool published = false;
    // Where the paint layer lies on the spot picture, in the 800 x 480 design area.
    std::optional<platform::Rectangle> imagePosition;

    static constexpr const char* BOMBING_URL = "/bombings/%ID%";
};

}  // namespace games
