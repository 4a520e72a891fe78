#include "games/model/TrainProxy.h"

#include <algorithm>
#include <optional>

#include "games/consts/T.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/model/vo/TrainVO.h"
#include "platform/assets/BatchLoaderEvent.h"
#include "platform/assets/Package.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/mvc/Facade.h"

namespace games {

using platform::BatchItem;

TrainProxy::TrainProxy() : AssetsProxy(AppConsts::TRAIN_PROXY) {
    loaderName = "TrainLoader";
    log = platform::Logger("games.model::TrainProxy");
}

std::optional<BatchItem::Status> TrainProxy::statusOf(const std::string& id) const {
    for (const BatchItem& item : loader()->items())
        if (item.id == id) return item.status;
    return std::nullopt;
}

void TrainProxy::loadTrains(const Trains& trains, const std::string& successNotification) {
    Request request{{}, successNotification};
    std::vector<FileEntry> files;
    for (const auto& train : trains) {
        if (!train || train->isLoaded()) continue;
        // Listed even when the package is already on its way, since the reply depends on it: if
        // trains 1 and 2 are loading and 2 and 3 are asked for, the request holds 2 and 3 but
        // loads only 3.
        request.trains.push_back(train);
        if (statusOf(train->id)) continue;  // asked for by an earlier request of the running batch
        const auto config =
            facade() ? facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY) : nullptr;
        files.push_back({config ? config->getVersionPath(train->url) : train->url,
                         train->id,
                         TRAIN_WEIGHT,
                         BatchItem::Kind::Package,
                         {}});
    }
    // Nothing is left to load, so no batch end would come for this request; an empty one counts as
    // complete and is answered at once.
    if (request.trains.empty()) {
        reply(request);
        return;
    }
    log.debug("loadTrains() {0} packages to load, then {1}", files.size(), successNotification);
    // Queued before loading starts, so that the batch's end finds it.
    requests_.push_back(std::move(request));
    if (!files.empty()) loadAssets(files);
}

void TrainProxy::onAllProgress(const platform::BatchLoaderEvent& event) {
    sendNotification(AppConsts::UPDATE_TRAINS_LOAD_PROGRESS, event.progress());
}

void TrainProxy::onAllLoaded(const platform::BatchLoaderEvent* event) {
    if (!event) return;  // the watchdog, never armed here
    // Taken out first, because a reply's notifications may lead to loadTrains, which would add to
    // the list during the loop.
    const std::vector<Request> requests = std::move(requests_);
    requests_.clear();
    for (const Request& request : requests)
        for (const auto& train : request.trains)
            if (!train->isLoaded() && statusOf(train->id) == BatchItem::Status::Loaded) createClips(*train);
    // What loaded lives on in the clips and the class space; a failed package leaves the batch, so the
    // next request can try it again.
    loader()->clear();
    for (const Request& request : requests)
        reply(request);
}

void TrainProxy::createClips(TrainVO& train) {
    train.setLoaded(true);
    for (const std::string& name : getPackage(train.id)->exportNames()) {
        // The class space keeps the package's symbols, so a pad can be made when it is first painted.
        if (name.find("_pad") != std::string::npos) {
            train.addTrainPad([name] { return platform::SymbolBuilder::create(name); });
            continue;
        }
        auto clip = platform::SymbolBuilder::create(name);
        if (clip) train.addMovie(std::move(clip));  // else not a symbol (a sound); logged by the builder
    }
}

InfoMessageVO::Action TrainProxy::toSpotMenu() const {
    // Painting asked by the start or by an edit in the blackbook has no screen left under the box;
    // from the spot menu the spot can be tried again, or another one.
    std::weak_ptr<platform::Facade> hub = facade() ? platform::Facade::find(facade()->key()) : nullptr;
    return [hub] {
        const auto h = hub.lock();
        const auto config = h ? h->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY) : nullptr;
        if (config && config->viewId() != AppConsts::VIEW_SPOT_MENU)
            h->sendNotification(AppConsts::OPEN_CAREER);
    };
}

void TrainProxy::reply(const Request& request) {
    const bool complete = std::all_of(request.trains.begin(), request.trains.end(),
                                      [](const auto& train) { return train->isLoaded(); });
    sendNotification(AppConsts::HIDE_INFO_MESSEAGE);
    sendNotification(AppConsts::TRAINS_LOADED);
    if (!complete) {
        for (const auto& train : request.trains)
            if (!train->isLoaded()) log.error("loadTrains() the train {0} did not load", train->id);
        sendNotification(AppConsts::SHOW_INFO_MESSEAGE,
                         std::make_shared<InfoMessageVO>(
                             T::LOAD_TRAIN_ERROR, true, true, true, false, 0,
                             request.successNotification == AppConsts::START_PAINT ? toSpotMenu() : nullptr));
        if (request.successNotification != AppConsts::DISTRIBUTE_ASSETS_COMMAND) return;
    }
    sendNotification(request.successNotification);
}

}  // namespace games
