/*
 * Keeps a train's configured id, address and weight together with its pad and scene clips. Setting
 * the pad also looks up its two overlay clips by name, so they need no setting of their own.
 */
#include "games/model/vo/TrainVO.h"

#include <nlohmann/json.hpp>

#include "coreLib/utils/Arrays.h"
#include "coreLib/utils/Objects.h"
#include "coreLib/utils/XMLs.h"
#include "platform/display/MovieClip.h"

namespace games {

using corelib::XMLs;

TrainVO::TrainVO(const platform::XmlNode& train)
    : id(XMLs::str(train.attribute("id"))),
      url(XMLs::str(train.attribute("url"))),
      weight(XMLs::getInt(train.attribute("weight"))) {}

void TrainVO::setTrainPad(std::shared_ptr<platform::MovieClip> pad) {
    trainPad_ = std::move(pad);
    if (!trainPad_) return;
    // An overlay is replaced only when the new pad has a movie clip child of this name; otherwise
    // the earlier one stays.
    if (auto overlay = trainPad_->getChild<platform::MovieClip>("trainPadOverlay"))
        trainPadOverlay_ = overlay;
    if (auto multiply = trainPad_->getChild<platform::MovieClip>("trainPadMultiplyOverlay"))
        trainPadMultiplyOverlay_ = multiply;
}

void TrainVO::shuffle() {
    // The new order is in the list that shuffle() returns, so it is assigned back.
    movies_ = corelib::Arrays::shuffle(movies_);
}

std::string TrainVO::toString() const {
    // The pad appears by name, empty when there is none, and the scenes only by their number.
    return corelib::Objects::toString({{"id", id},
                                       {"url", url},
                                       {"weight", weight},
                                       {"loaded", loaded_},
                                       {"trainPad", trainPad_ ? trainPad_->name() : ""},
                                       {"movies", movies_.size()}});
}

}  // namespace games
