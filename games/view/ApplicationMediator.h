#pragma once

#include <memory>

#include "coreLib/baseClasses/BaseMediator.h"

namespace games {

class MainWeb;

// The mediator of the entry object: the phone keys, focus loss, closing and full screen.
class ApplicationMediator : public corelib::BaseMediator {
public:
    explicit ApplicationMediator(std::shared_ptr<MainWeb> app);

    // The entry object, through which the start routing reaches the main layer.
    const std::shared_ptr<MainWeb>& app() const { return app_; }

private:
    std::shared_ptr<MainWeb> app_;
};

}  // namespace games
