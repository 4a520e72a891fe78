#pragma once

#include <memory>

#include "coreLib/baseClasses/BaseMediator.h"

namespace games {

// Reports the writer's way through the screens as page views; its view is the entry object.
class AnalyticsMediator : public corelib::BaseMediator {
public:
    explicit AnalyticsMediator(std::shared_ptr<platform::DisplayObject> app);
};

}  // namespace games
