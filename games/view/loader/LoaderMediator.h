#pragma once

#include <memory>

#include "coreLib/baseClasses/BaseMediator.h"
#include "games/view/loader/LoaderView.h"

namespace games {

// The mediator of the loader splash: its progress texts, and the start of loading when its intro ends.
class LoaderMediator : public corelib::BaseMediator {
public:
    explicit LoaderMediator(std::shared_ptr<LoaderView> view);
};

}  // namespace games
