#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/geom/Rectangle.h"
#include "platform/xml/XmlNode.h"

namespace platform {
class BitmapData;
class DisplayObject;
}  // namespace platform

namespace games {

class BombingVO;
class TrainVO;

// One paintable spot of the configuration (a train, truck or wall at a named place) with the settings
// of its paint screen, its hardcore time limit and, at run time, its train record and the bombing
// shown or edited on it. A record made without configuration holds the values noted as "unset".
class SpotVO {
public:
    using Ids = std::vector<std::string>;

    // Unset values throughout: the record that clone() fills.
    SpotVO() = default;
    // Reads every field from a spot element; each value is the element of that name directly under
    // it (an id inside alternativeIds is not the spot's own).
    explicit SpotVO(const platform::XmlNode& spot);

    bool hasAlternativeId(const std::string& id) const;
    // A record made without configuration holding exactly bitmap, id, alternativeIds (the same list),
    // image, location, movieIds (the same list), object, trainPadId, trainVO (the same record), yPos,
    // timeLimit and isHardcore. Replay playlists put a bombing and its picture on clones; the edit
    // command paints on the configured spot with the clone's id.
    std::shared_ptr<SpotVO> clone() const;
    std::string toString() const;

    // Vertical offset handed to the replay (configured default 30).
    int yPos = 0;
    std::string id;
    // Other spot ids that lead to this spot; null when unset.
    std::shared_ptr<const Ids> alternativeIds;
    // Frame label of the spot's picture in the spot menu (configured default: the id).
    std::string image;
    std::string location;
    std::string object;
    // Configured defaults: yes, no, yes; unset: no.
    bool useZoomForScale = false;
    bool noAlphaForPaintArea = false;
    bool zoom = false;
    // Pad scale of the paint screen (configured default 2; unset: NaN).
    double zoomFactor = std::numeric_limits<double>::quiet_NaN();
    double saveZoom = 0.5;
    std::shared_ptr<TrainVO> trainVO;
    // Hardcore countdown in seconds (configured default 600).
    std::int32_t timeLimit = 0;
    bool isHardcore = false;
    // "package::Class" of the pad and of the scenes; carried along, nothing depends on them.
    std::string trainPadId;
    std::shared_ptr<const Ids> movieIds;
    // The picture of a loaded bombing put on the spot for a replay or an edit, and its pixels.
    std::shared_ptr<platform::DisplayObject> bitmap;
    std::shared_ptr<platform::BitmapData> bitmapData;
    // Where a bombing picture sits inside the spot's picture (configured default 0, 0, 0, 0).
    std::optional<platform::Rectangle> imagePosition;
    std::shared_ptr<BombingVO> bombingVO;
};

}  // namespace games
