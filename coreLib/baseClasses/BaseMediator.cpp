#include "coreLib/baseClasses/BaseMediator.h"

#include "coreLib/events/ViewToMediatorNotificationEvent.h"

namespace corelib {

BaseMediator::BaseMediator(std::string name, std::shared_ptr<platform::DisplayObject> view)
    : Mediator(std::move(name)), initialView_(std::move(view)) {}

BaseMediator::~BaseMediator() {
    for (const auto& [view, id] : requestListeners_)
        if (auto alive = view.lock()) alive->removeEventListener(id);
}

void BaseMediator::initialize() {
    if (initialView_) setViewComponent(std::move(initialView_));
}

void BaseMediator::setViewComponent(std::shared_ptr<platform::DisplayObject> view) {
    Mediator::setViewComponent(view);
    if (!view) return;
    const auto id = view->addEventListener<ViewToMediatorNotificationEvent>(
        ViewToMediatorNotificationEvent::NOTIFICATION,
        [this](ViewToMediatorNotificationEvent& request) { viewRequest(request); });
    requestListeners_.emplace_back(view, id);
}

void BaseMediator::viewRequest(ViewToMediatorNotificationEvent& request) {
    log.trace("view request {0}", request.noteName);
    request.stopPropagation();
    sendNotification(request.noteName, request.body, request.noteType);
}

}  // namespace corelib
