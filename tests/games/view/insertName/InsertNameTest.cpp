/*
 * Tests the box that asks for a name before an online save. An entry builds the hub, models, view
 * and mediator, then records the names of the notifications sent. prepareSave() starts a save:
 * either the box opens and the run stops there, or the save notification follows directly. OK
 * stores the name and resumes the run, and Cancel ends it. Hub, monitor and flags are global, so
 * an entry must be gone before the next is built.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/server/ServerProxy.h"
#include "games/view/insertName/InsertNameMediator.h"
#include "games/view/insertName/InsertNameView.h"
#include "platform/core/Create.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/mvc/Facade.h"
#include "platform/text/TextField.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;

namespace {

constexpr const char* kHub = "InsertNameTest";

// The name box with its drawn art on a 640 x 400 stage, its mediator, and a server model.
struct NameEntry {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(640, 400);
    platform::HeadlessHost host{t.runtime(), stage};
    std::shared_ptr<platform::Facade> hub = platform::Facade::getInstance(kHub);
    std::shared_ptr<games::ServerProxy> server = std::make_shared<games::ServerProxy>();
    std::shared_ptr<games::InsertNameView> box;
    std::vector<std::string> sent;

    explicit NameEntry(std::map<std::string, std::string> params,
                       std::optional<std::string> token = std::nullopt) {
        // The flags as every entry object leaves them.
        AppConsts::restoreInitialFlags();
        AppConsts::adjustConstsFromCompilerArgs();
        t.runtime().provide(testsupport::sharedTestFonts());
        // An EXPECT and not an ASSERT, because a fatal assertion returns from its function and
        // can't stand in a constructor.
        EXPECT_TRUE(testsupport::loadContentPackage("assets/overlays"));
        auto config = std::make_shared<games::ConfigProxy>();
        config->setStartInfo(
            platform::StartInfo("http://localhost/murovant/", std::move(params), platform::Edition::Web));
        hub->registerProxy(config);
        // Token and name are in place before the save starts; the known name "Writer 42" makes a
        // later change visible.
        server->setToken(std::move(token));
        server->setUsername("Writer 42");
        hub->registerProxy(server);
        box = platform::create<games::InsertNameView>();
        stage->addChild(box);
        hub->registerMediator(platform::create<games::InsertNameMediator>(box));
        // Set last, so nothing sent while building lands in the list. It captures this, which is
        // why the destructor has to take it off.
        platform::Facade::setMonitor([this](const platform::Notification& n) { sent.push_back(n.name()); });
    }
    ~NameEntry() {
        // The monitor goes first, so notifications sent while the hub is removed no longer reach
        // this object.
        platform::Facade::setMonitor(nullptr);
        platform::Facade::removeCore(kHub);
        AppConsts::restoreInitialFlags();
    }
    // Clears first, so the list starts with the prepare notification and holds just what this save
    // causes.
    void prepareSave() {
        sent.clear();
        hub->sendNotification(AppConsts::SAVE_CURRENT_IMAGE_PREPARE, {}, AppConsts::SAVE_TYPE_ONLINE);
    }
    void click(const platform::DisplayObject& target) {
        const platform::Rectangle r = target.getBounds(nullptr);
        host.click(r.x + r.width / 2, r.y + r.height / 2);
    }
    platform::TextField& field() const { return *box->usernameTxt(); }
    // The run of a save that isn't held up: preparing leads straight to saving.
    const std::vector<std::string> saveGoesOn{"SAVE_CURRENT_IMAGE_PREPARE", "SAVE_CURRENT_IMAGE"};
};

}  // namespace

TEST(InsertName, OnlyAGuestWithoutTokenWhomThePageLetsEnterANameIsAsked) {
    // The first two rows show that an empty token counts like none. The third has a token, the
    // fourth is refused by the page, and the fifth lacks the mode; these three save at once.
    const struct {
        const char* mode;
        std::optional<std::string> token;
        const char* allowed;
        bool asks;
    } cases[] = {
        {"MODE_NO_LOGIN", std::nullopt, "", true},
        {"MODE_NO_LOGIN", "", "true", true},
        {"MODE_NO_LOGIN", "t0k3n", "", false},
        {"MODE_NO_LOGIN", std::nullopt, "false", false},
        {"", std::nullopt, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.token.value_or("none") + " " + c.allowed);
        std::map<std::string, std::string> params{{"mode", c.mode}};
        // An empty string here means the parameter is left out, which must allow asking just as
        // "true" does.
        if (*c.allowed) params["insertUsernameAllowed"] = c.allowed;
        // Built anew for each row and destroyed at the end of the pass, which frees the hub's name
        // for the next.
        NameEntry entry(params, c.token);
        EXPECT_FALSE(entry.box->visible());
        entry.prepareSave();
        EXPECT_EQ(entry.box->visible(), c.asks);
        // When the box asks, the list stops after the prepare notification: the save waits for OK.
        EXPECT_EQ(entry.sent,
                  c.asks ? std::vector<std::string>{"SAVE_CURRENT_IMAGE_PREPARE"} : entry.saveGoesOn);
    }
}

TEST(InsertName, TheBoxTakesANameOrIsCancelled) {
    NameEntry entry(std::map<std::string, std::string>{{"mode", "MODE_NO_LOGIN"}});
    auto& box = *entry.box;
    // Centred on the stage with its backdrop over all of it, also after a resize.
    EXPECT_EQ(box.x(), 320);
    // Half of 640 x 400; after the resize to 900 x 500 the centre moves to 450, 250.
    EXPECT_EQ(box.y(), 200);
    entry.host.resize(900, 500);
    EXPECT_EQ(box.x(), 450);
    EXPECT_EQ(box.y(), 250);
    const platform::Rectangle backdrop = box.getChildByName("bg")->getBounds(nullptr);
    EXPECT_NEAR(backdrop.x, 0, 1e-9);
    EXPECT_NEAR(backdrop.y, 0, 1e-9);
    EXPECT_NEAR(backdrop.width, 900, 1e-9);
    EXPECT_NEAR(backdrop.height, 500, 1e-9);

    // Asked for from full screen, the stage goes back to its normal state first; the box fades in.
    entry.stage->setDisplayState(platform::Stage::DISPLAY_FULL_SCREEN);
    // The sending alone leaves full screen and starts the fade, so both are checked before any
    // time passes.
    entry.prepareSave();
    EXPECT_FALSE(entry.stage->isFullScreen());
    EXPECT_EQ(box.alpha(), 0);
    entry.host.wait(200);
    EXPECT_GT(box.alpha(), 0.5);
    EXPECT_LT(box.alpha(), 1);
    // 420 ms after opening the fade is over; at 200 ms it was past half but not done.
    entry.host.wait(220);
    EXPECT_EQ(box.alpha(), 1);

    // The box opens with the focus in the field and its drawn default still shown: the first key
    // typed replaces the default, so keys go into the name and never reach the painting beneath.
    ASSERT_FALSE(box.defaultText().empty());
    EXPECT_EQ(entry.stage->focus(), &entry.field());
    EXPECT_EQ(entry.field().text(), box.defaultText());
    entry.host.type("Z");
    EXPECT_EQ(entry.field().text(), "Z");
    // Erased to nothing, OK does nothing.
    entry.host.key("backspace", true);
    entry.host.key("backspace", false);
    EXPECT_EQ(entry.field().text(), "");
    // Emptied so that the next check sees just what OK sends: with an empty field that is nothing,
    // and the box stays open.
    entry.sent.clear();
    entry.click(*box.okBtn());
    EXPECT_TRUE(box.visible());
    EXPECT_TRUE(entry.sent.empty());
    entry.click(entry.field());
    entry.host.type("Kaos");
    entry.click(*box.okBtn());
    EXPECT_FALSE(box.visible());
    EXPECT_EQ(entry.server->username(), "Kaos");
    // The run picks up at the save itself; preparing isn't repeated.
    EXPECT_EQ(entry.sent, std::vector<std::string>{"SAVE_CURRENT_IMAGE"});
    EXPECT_EQ(entry.stage->focus(), nullptr) << "the hidden box gives the focus back";

    // A typed name stays when the box opens again; Cancel ends the save run.
    entry.prepareSave();
    // Waits until the fade is over before the buttons are used.
    entry.host.wait(500);
    EXPECT_EQ(entry.stage->focus(), &entry.field());
    EXPECT_EQ(entry.field().text(), "Kaos");
    entry.sent.clear();
    entry.click(*box.cancelBtn());
    EXPECT_FALSE(box.visible());
    EXPECT_EQ(entry.sent, std::vector<std::string>{"bombingIsUncool"});
    // Cancel leaves the name from the earlier OK in the model.
    EXPECT_EQ(entry.server->username(), "Kaos");
    EXPECT_EQ(entry.stage->focus(), nullptr);
}

TEST(InsertName, TheUntouchedDefaultCountsAsANameThoughTheBoxTookTheFocus) {
    NameEntry entry(std::map<std::string, std::string>{{"mode", "MODE_NO_LOGIN"}});
    auto& box = *entry.box;
    entry.prepareSave();
    entry.host.wait(500);
    EXPECT_EQ(entry.stage->focus(), &entry.field());
    entry.click(*box.okBtn());
    // OK without typing takes the default text as the name, replacing the one set in the entry.
    EXPECT_EQ(entry.server->username(), box.defaultText());
    EXPECT_EQ(entry.sent, entry.saveGoesOn);

    // A press at the field empties the default, as the writer's own focusing does.
    entry.field().setText(box.defaultText());
    // The field holds the default again, as on a first opening, and taking the focus on opening
    // doesn't empty it; the click below does.
    entry.prepareSave();
    entry.host.wait(500);
    entry.click(entry.field());
    EXPECT_EQ(entry.field().text(), "");
}
