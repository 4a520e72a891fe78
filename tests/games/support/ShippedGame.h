#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/display/Stage.h"

namespace games {
class MainWeb;
}
namespace platform {
class Facade;
}

namespace testsupport {

class TestRuntime;

// The web edition on the shipped content, started as a run starts it: the boot package, then the
// splash's start batch read from the content folder, whose end runs the start routing. Later loads
// (train packages, spot pictures) come from the same folder. Gone, it takes the game's hub and flags
// with it.
class ShippedGame {
public:
    explicit ShippedGame(TestRuntime& t);
    ~ShippedGame();
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    // Launches with the start parameters and runs until the start routing has built the screens.
    ::testing::AssertionResult start(std::map<std::string, std::string> params = {});

    platform::Stage& stage() { return *stage_; }
    const std::shared_ptr<games::MainWeb>& app() const { return app_; }
    std::shared_ptr<platform::Facade> hub() const;
    // The first screen of that class in the screen layer, or null.
    template <class V>
    std::shared_ptr<V> screen() const {
        for (const auto& child : screens())
            if (auto found = std::dynamic_pointer_cast<V>(child)) return found;
        return nullptr;
    }

private:
    std::vector<std::shared_ptr<platform::DisplayObject>> screens() const;

    TestRuntime& t_;
    std::shared_ptr<platform::Stage> stage_ = std::make_shared<platform::Stage>(800, 480);
    std::shared_ptr<games::MainWeb> app_;
};

}  // namespace testsupport
