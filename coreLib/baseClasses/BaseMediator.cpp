#include "coreLib/baseClasses/BaseMediator.h"

#include "coreLib/events/ViewToMediatorNotificationEvent.h"

namespace corelib {

BaseMediator::BaseMediator(std::string name, std::shared_ptr<platform::DisplayObject> view)
    : Mediator(std::move(name)), initialView_(std::move(view)) {}

void BaseMediator::initialize() {
    // The move empties initialView_, so a second call would not set the view again.
    if (initialView_) setViewComponent(std::move(initialView_));
}

void BaseMediator::setViewComponent(std::shared_ptr<platform::DisplayObject> view) {
    Mediator::setViewComponent(view);
    if (!view) return;
    requestListeners_.push_back(view->listen<ViewToMediatorNotificationEvent>(
        ViewToMediatorNotificationEvent::NOTIFICATION,
        [this](ViewToMediatorNotificationEvent& request) { viewRequest(request); }));
}

void BaseMediator::viewRequest(ViewToMediatorNotificationEvent& request) {
    log.trace("view request {0}", request.noteName);
    request.stopPropagation();
    sendNotification(request.noteName, request.body, request.noteType);
}

}  // namespace corelib
