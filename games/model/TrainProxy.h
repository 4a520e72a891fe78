#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/consts/AppConsts.h"
#include "games/model/AssetsProxy.h"
#include "games/model/vo/InfoMessageVO.h"

namespace games {

class TrainVO;

// Registered as "TRAIN_PROXY": loads the spots' train packages when they are first needed, creates
// each package's pad and scene clips once, and reports back with "HIDE_INFO_MESSEAGE",
// "TRAINS_LOADED" and the caller's follow-up notification, in this order.
//
// Every request is served: one made while a batch is loading adds its packages to that batch and
// gets its own reply when the batch is done. A request whose package failed gets no follow-up (it
// would paint a spot without pad, or ask for the same train again at once) but a message; the start
// routing's follow-up is the exception, as nothing else would start the program. When painting was
// asked for, the message's OK leads to the spot menu unless it is up already, so a start or an edit
// whose spot can't load never ends on the bare background. A failed package is tried again by the
// next request that needs it.
class TrainProxy : public AssetsProxy {
public:
    using Trains = std::vector<std::shared_ptr<TrainVO>>;

    // Every train package counts the same in the progress, whatever its configured weight.
    static constexpr double TRAIN_WEIGHT = 10;

    TrainProxy();

    void loadTrains(const Trains& trains, const std::string& successNotification);

protected:
    void onAllProgress(const platform::BatchLoaderEvent& event) override;
    void onAllLoaded(const platform::BatchLoaderEvent* event) override;

private:
    struct Request {
        Trains trains;
        std::string successNotification;
    };

    // How far the package of that id got in the batch; none when it is not in it.
    std::optional<platform::BatchItem::Status> statusOf(const std::string& id) const;
    // Makes one instance of every class the train's package lists, in the package's order: a name with
    // "_pad" in it becomes the pad (the last one when several do), every other a scene clip.
    void createClips(TrainVO& train);
    void reply(const Request& request);
    // The failure message's OK for painting: the career spot menu, unless it is the screen shown.
    InfoMessageVO::Action toSpotMenu() const;

    std::vector<Request> requests_;
};

}  // namespace games
