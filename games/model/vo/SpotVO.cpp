/*
 * Builds a spot from its XML element, copies a chosen part of it for replays and edits, and writes
 * it out as text. The id lists are built once and then shared as const, so a spot and its clones
 * can hold the same list without changing it for each other. The train record and the picture are
 * shared as well, but can be changed through either. Train record, picture and bombing do not come
 * from the element and are null after construction.
 */
#include "games/model/vo/SpotVO.h"

#include <nlohmann/json.hpp>

#include "coreLib/utils/Arrays.h"
#include "coreLib/utils/Objects.h"
#include "coreLib/utils/XMLs.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/TrainVO.h"
#include "platform/display/DisplayObject.h"

namespace games {

using corelib::XMLs;

namespace {

// The result is never null: without matching nodes it is an empty list, which differs from the
// null of an unset record.
std::shared_ptr<const SpotVO::Ids> textsOf(const platform::XmlNodeList& nodes) {
    auto texts = std::make_shared<SpotVO::Ids>();
    for (const platform::XmlNode& node : nodes)
        texts->push_back(node.text());
    return texts;
}

// Keeps that difference visible in the dump: null for an unset list, an empty array for an empty
// one.
nlohmann::json listOf(const std::shared_ptr<const SpotVO::Ids>& ids) {
    return ids ? nlohmann::json(*ids) : nlohmann::json();
}

}  // namespace

// Fields are initialised in the order the class declares them, whatever the order here. The id
// must stay declared before image, whose fallback reads it: a spot with id "wall3" and no image
// element gets the image "wall3".
SpotVO::SpotVO(const platform::XmlNode& spot)
    : yPos(XMLs::getInt(spot.child("yPos"), 30)),
      id(XMLs::str(spot.child("id"))),
      alternativeIds(textsOf(spot.children("alternativeIds").children("id"))),
      image(XMLs::str(spot.child("image"), id)),
      location(XMLs::str(spot.child("location"))),
      object(XMLs::str(spot.child("object"))),
      useZoomForScale(XMLs::getBool(spot.child("useZoomForScale"), true)),
      noAlphaForPaintArea(XMLs::getBool(spot.child("noAlphaForPaintArea"), false)),
      zoom(XMLs::getBool(spot.child("zoom"), true)),
      zoomFactor(XMLs::num(spot.child("zoomFactor"), 2)),
      saveZoom(XMLs::num(spot.child("saveZoom"), 0.5)),
      timeLimit(XMLs::getInt(spot.child("timeLimit"), 600)),
      trainPadId(XMLs::str(spot.child("trainPad"))),
      movieIds(textsOf(spot.children("movies").children("movie"))) {
    const platform::XmlNode position = spot.child("imagePosition");
    // Set even when the element is missing, so a configured spot starts with a position, if only
    // one of zeros.
    imagePosition = platform::Rectangle{static_cast<double>(XMLs::getInt(position.attribute("x"))),
                                        static_cast<double>(XMLs::getInt(position.attribute("y"))),
                                        static_cast<double>(XMLs::getInt(position.attribute("width"))),
                                        static_cast<double>(XMLs::getInt(position.attribute("height")))};
}

bool SpotVO::hasAlternativeId(const std::string& candidate) const {
    // An unset list matches nothing. The spot's own id is not compared, so callers must test it
    // separately.
    return alternativeIds && corelib::Arrays::contains(*alternativeIds, candidate);
}

std::shared_ptr<SpotVO> SpotVO::clone() const {
    // What is not copied keeps its unset value: zoomFactor is NaN, the three display flags are
    // false, and bombingVO, bitmapData and imagePosition are empty. A new field needs its own line
    // here if clones are to carry it.
    auto copy = std::make_shared<SpotVO>();
    copy->bitmap = bitmap;
    copy->id = id;
    copy->alternativeIds = alternativeIds;
    copy->image = image;
    copy->location = location;
    copy->movieIds = movieIds;
    copy->object = object;
    copy->trainPadId = trainPadId;
    copy->trainVO = trainVO;
    copy->yPos = yPos;
    copy->timeLimit = timeLimit;
    copy->isHardcore = isHardcore;
    return copy;
}

std::string SpotVO::toString() const {
    nlohmann::json position;
    if (imagePosition)
        position = {{"x", imagePosition->x},
                    {"y", imagePosition->y},
                    {"width", imagePosition->width},
                    {"height", imagePosition->height}};
    // Linked objects appear only by id or name, and the pixels only as present or not, which keeps
    // their contents out of the dump.
    return corelib::Objects::toString(
        {{"yPos", yPos},
         {"id", id},
         {"alternativeIds", listOf(alternativeIds)},
         {"image", image},
         {"location", location},
         {"object", object},
         {"useZoomForScale", useZoomForScale},
         {"noAlphaForPaintArea", noAlphaForPaintArea},
         {"zoom", zoom},
         {"zoomFactor", zoomFactor},
         {"saveZoom", saveZoom},
         {"trainVO", trainVO ? nlohmann::json(trainVO->id) : nlohmann::json()},
         {"timeLimit", timeLimit},
         {"isHardcore", isHardcore},
         {"trainPadId", trainPadId},
         {"movieIds", listOf(movieIds)},
         {"bitmap", bitmap ? nlohmann::json(bitmap->name()) : nlohmann::json()},
         {"bitmapData", bitmapData != nullptr},
         {"imagePosition", position},
         {"bombingVO", bombingVO ? nlohmann::json(bombingVO->id) : nlohmann::json()}});
}

}  // namespace games
