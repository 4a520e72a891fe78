/*
 * Drives a real toolbar view and its mediator from outside and keeps what they send, so that tests
 * can judge both together. SetUp() readies runtime, art and monitor, and start() then builds the
 * hub and the toolbar that send(), part(), click() and their kin rely on, so a test calls it
 * first. The monitor appends to one shared list, which names(), questions() and count() read.
 * Tests empty that list between steps to see the effect of a single action.
 */
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/server/ServerProxy.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/model/vo/SpotVO.h"
#include "games/view/overlaymenu/OverlayMenuMediator.h"
#include "games/view/overlaymenu/OverlayMenuView.h"
#include "games/view/overlaymenu/PoliceLights.h"
#include "platform/core/Create.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/mvc/Facade.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestRuntime.h"

// The toolbar of the shipped overlays package on an 800 x 480 stage, with its mediator on a hub that
// holds a configuration model of the start parameters and a server model; every notification sent is
// recorded.
struct OverlayMenuFixture : ::testing::Test {
    using Params = std::map<std::string, std::string>;
    // start(), send() and TearDown() must use the same key, since the hub is looked up by it.
    static constexpr const char* kHub = "overlay-menu-test";

    // The order of these members matters: host is built from the runtime and the stage, so both
    // stand before it and are destroyed after it.
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    platform::HeadlessHost host{t.runtime(), stage};
    std::shared_ptr<games::ConfigProxy> config;
    std::shared_ptr<games::ServerProxy> server;
    std::shared_ptr<games::SpotVO> spot;
    std::shared_ptr<games::OverlayMenuView> toolbar;
    std::vector<platform::Notification> sent;

    void SetUp() override {
        t.runtime().provide(testsupport::sharedTestFonts());
        // A failed load ends SetUp here, and googletest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(testsupport::loadContentPackage("assets/overlays"));
        // These flags are static and outlive a fixture, so they are reset on both sides of each
        // test.
        games::AppConsts::restoreInitialFlags();
        games::AppConsts::adjustConstsFromCompilerArgs();
        platform::Facade::setMonitor([this](const platform::Notification& n) { sent.push_back(n); });
    }
    void TearDown() override {
        // The monitor's lambda holds this fixture's address, so it has to go before the fixture
        // does.
        platform::Facade::setMonitor(nullptr);
        platform::Facade::removeCore(kHub);
        games::AppConsts::restoreInitialFlags();
    }

    // A fresh hub and toolbar; the apps are told by their load address, as the start routing does.
    void start(const Params& params = {}, bool app = false, const std::string& token = "") {
        platform::Facade::removeCore(kHub);
        auto hub = platform::Facade::getInstance(kHub);
        config = platform::create<games::ConfigProxy>();
        config->setStartInfo(platform::StartInfo(app ? "app:/murovant.swf" : "http://example.org/murovant/",
                                                 params,
                                                 app ? platform::Edition::Android : platform::Edition::Web));
        hub->registerProxy(config);
        server = platform::create<games::ServerProxy>();
        // An empty string here means that the server model has no token at all.
        server->setToken(token.empty() ? std::nullopt : std::optional<std::string>(token));
        hub->registerProxy(server);
        // Written on each start, true or false, so that a web case following an app case does not
        // inherit the app's value.
        games::AppConsts::isApp = app;
        spot = std::make_shared<games::SpotVO>();
        spot->id = "wall_berlin";
        spot->timeLimit = 600;
        config->setSpot(spot);
        // Tests call start() in loops; without this the earlier toolbar would stay on the stage
        // beside the new one. It must still be a direct child of the stage at that point.
        if (toolbar) stage->removeChild(toolbar);
        toolbar = std::make_shared<games::OverlayMenuView>();
        stage->addChild(toolbar);
        hub->registerMediator(platform::create<games::OverlayMenuMediator>(toolbar));
        // Drops whatever the setup itself sent, so the first names() of a test begins with the
        // test's own notification.
        sent.clear();
    }
    // What is sent here is recorded as well, so names() lists it along with the toolbar's
    // reactions.
    void send(const std::string& name, std::any body = {}, const std::string& type = "") {
        platform::Facade::find(kHub)->sendNotification(name, std::move(body), type);
    }

    // Walks down one name at a time. For "saveMenu.saveLocalBtn" the first round finds the dot at
    // 8 and fetches saveMenu; the second finds no dot, fetches saveLocalBtn and stops. An unknown
    // name leaves a null pointer, which ends the loop.
    platform::DisplayObject& part(const std::string& path) const {
        platform::DisplayObject* at = toolbar.get();
        std::string rest = path;
        while (at) {
            const auto dot = rest.find('.');
            auto* holder = dynamic_cast<platform::DisplayObjectContainer*>(at);
            at = holder ? holder->getChildByName(rest.substr(0, dot)).get() : nullptr;
            if (dot == std::string::npos) break;
            rest = rest.substr(dot + 1);
        }
        EXPECT_NE(at, nullptr) << "no " << path;
        // Gives the caller something to refer to after the failure is recorded. The function
        // returns a value, so it cannot use ASSERT, which needs a void return.
        static platform::Sprite none;
        return at ? *at : none;
    }
    // The reference cast throws std::bad_cast when the part is no SimpleButton.
    platform::SimpleButton& button(const std::string& path) const {
        return dynamic_cast<platform::SimpleButton&>(part(path));
    }
    // Reads the part's own flag, so it can be true for a button inside a closed save menu.
    bool shown(const std::string& path) const { return part(path).visible(); }
    // Usable: not dimmed, enabled and taking the pointer.
    bool usable(const std::string& path) const {
        auto& b = button(path);
        return b.alpha() == 1 && b.enabled() && b.mouseEnabled();
    }
    // A click where the control shows on the stage.
    void click(const std::string& path) {
        // Bounds are taken in stage coordinates, as the host expects a stage point: x 100 and
        // width 40 give a click at 120.
        const platform::Rectangle r = part(path).getBounds(stage.get());
        host.click(r.x + r.width / 2, r.y + r.height / 2);
    }
    void key(const char* name) {
        host.key(name, true);
        host.key(name, false);
    }

    // "name/type" of each notification since the last clear.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& n : sent)
            out.push_back(n.type().empty() ? n.name() : n.name() + "/" + n.type());
        return out;
    }
    // The message-box requests since the last clear.
    std::vector<std::shared_ptr<games::InfoMessageVO>> questions() const {
        // The shared pointers keep the messages alive after the list is cleared, and a test
        // answers a question by calling its okFunction or cancelFunction.
        std::vector<std::shared_ptr<games::InfoMessageVO>> out;
        for (const auto& n : sent)
            if (const auto* q = n.bodyAs<std::shared_ptr<games::InfoMessageVO>>();
                q && n.name() == games::AppConsts::SHOW_INFO_MESSEAGE)
                out.push_back(*q);
        return out;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& s : sent)
            n += s.name() == name;
        return n;
    }
};
