/*
 * Keeps the pad builders until one of the three pad getters is called, then runs them and stores
 * the clips they return. The getters all go through makePads, so a pad added after an earlier call
 * is still picked up by the next one and takes the place of the pad before it. The scene clips are
 * held apart from this and are ready as soon as they are added.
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

void TrainVO::addTrainPad(ClipMaker make) {
    padMakers_.push_back(std::move(make));
}

// Runs from const getters, which is why the builders and the clips are mutable. With no builder
// waiting it changes nothing.
void TrainVO::makePads() const {
    for (const ClipMaker& make : padMakers_) {
        auto pad = make();
        // A builder without a result leaves the earlier pad and overlays in place. It gets no
        // second try, as the whole list is cleared below.
        if (!pad) continue;  // logged by the builder
        trainPad_ = std::move(pad);
        if (auto overlay = trainPad_->getChild<platform::MovieClip>("trainPadOverlay"))
            trainPadOverlay_ = overlay;
        if (auto multiply = trainPad_->getChild<platform::MovieClip>("trainPadMultiplyOverlay"))
            trainPadMultiplyOverlay_ = multiply;
    }
    padMakers_.clear();
}

const std::shared_ptr<platform::MovieClip>& TrainVO::getTrainPad() const {
    makePads();
    return trainPad_;
}

const std::shared_ptr<platform::MovieClip>& TrainVO::getTrainPadOverlay() const {
    makePads();
    return trainPadOverlay_;
}

const std::shared_ptr<platform::MovieClip>& TrainVO::getTrainPadMultiplyOverlay() const {
    makePads();
    return trainPadMultiplyOverlay_;
}

void TrainVO::shuffle() {
    movies_ = corelib::Arrays::shuffle(movies_);
}

std::string TrainVO::toString() const {
    // Reads trainPad_ directly instead of through getTrainPad, so writing a log line does not
    // build the pad. The name is empty until then.
    return corelib::Objects::toString({{"id", id},
                                       {"url", url},
                                       {"weight", weight},
                                       {"loaded", loaded_},
                                       {"trainPad", trainPad_ ? trainPad_->name() : ""},
                                       {"movies", movies_.size()}});
}

}  // namespace games
