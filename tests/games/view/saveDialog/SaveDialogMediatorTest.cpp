/*
 * Runs the save sequence from the save request to the hand-over to the server model, and checks
 * which notifications and message texts it produces. A run sets up a hub with the shipped
 * configuration, the command that takes the save type, the mediator, and a server model that
 * merely keeps the record it receives. The mediator first checks the sign-in, then shows a wait
 * message, and half a second later measures the painted area and either hands the record over or
 * refuses it. The outcome messages are tested by sending the server's success or error
 * notification directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/controller/appCommands/SaveCurrentImagePrepareCommand.h"
#include "games/model/ConfigProxy.h"
#include "games/model/server/ServerProxy.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/model/vo/SaveImageVO.h"
#include "games/model/vo/SpotVO.h"
#include "games/view/saveDialog/SaveDialogMediator.h"
#include "platform/core/Create.h"
#include "platform/mvc/Facade.h"
#include "platform/render/BitmapData.h"
#include "platform/xml/XmlDocument.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using games::InfoMessageVO;
using games::SaveImageVO;
using games::T;

namespace {

constexpr const char* kHub = "SaveDialogMediatorTest";

// The server model up to the hand-over: it keeps the record it is given.
class HandOverServerProxy : public games::ServerProxy {
public:
    // The base class is not called, so the sequence ends here and nothing is sent out. Passing
    // null empties the slot, which a test uses to tell a new hand-over from an old one.
    void saveImage(std::shared_ptr<SaveImageVO> record) override { saveImageVO_ = std::move(record); }
    const std::shared_ptr<SaveImageVO>& saveImageVO() const { return saveImageVO_; }

private:
    std::shared_ptr<SaveImageVO> saveImageVO_;
};

// The save run with the shipped configuration and a server model whose login state each test sets.
struct SaveRun {
    // First member, so the runtime exists before the hub and the proxies and outlives them.
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Facade> hub = platform::Facade::getInstance(kHub);
    std::shared_ptr<games::ConfigProxy> config = std::make_shared<games::ConfigProxy>();
    std::shared_ptr<HandOverServerProxy> server = std::make_shared<HandOverServerProxy>();
    // Notifications seen since the last clear, in order; names() and message() both read from it.
    std::vector<platform::Notification> sent;

    // The load address and the page parameters are what the tests vary: an address starting with
    // app:/ changes the error text, and the parameter "mode" can switch the login rule.
    explicit SaveRun(const std::string& loadAddress = "http://localhost/murovant/",
                     std::map<std::string, std::string> params = {}) {
        // The flags as every entry object leaves them.
        AppConsts::restoreInitialFlags();
        // Adjusts flags that are static and so shared by all runs in the process, which is why
        // they are put back to their initial values first.
        AppConsts::adjustConstsFromCompilerArgs();
        EXPECT_TRUE(testsupport::loadContentPackage("assets/overlays"));
        config->setStartInfo(platform::StartInfo(loadAddress, std::move(params), platform::Edition::Web));
        config->setData(
            platform::XmlDocument::parse(testsupport::readFile(testsupport::contentDir() / "config.xml")));
        // The spot is looked up by its id in the configuration, so the data has to be parsed by
        // now. The mediator later writes this current spot into the record.
        config->setSpot(config->getSpotBySpotId("wall_berlin"));
        hub->registerProxy(config);
        hub->registerProxy(server);
        // The real command is registered, because it is what carries the chosen save type to the
        // server model.
        hub->registerCommand<games::SaveCurrentImagePrepareCommand>(AppConsts::SAVE_CURRENT_IMAGE_PREPARE);
        hub->registerMediator(
            platform::create<games::SaveDialogMediator>(std::make_shared<games::SaveDialogView>()));
        // Installed last, so what the registrations send does not end up in the list.
        platform::Facade::setMonitor([this](const platform::Notification& n) { sent.push_back(n); });
    }
    // The monitor captures this run, and the flags and the core outlive it, so all three are
    // undone here. Tests that build several runs in a loop depend on it.
    ~SaveRun() {
        platform::Facade::setMonitor(nullptr);
        platform::Facade::removeCore(kHub);
        AppConsts::restoreInitialFlags();
    }
    // The token has three states that the tests tell apart: missing, present but empty, and
    // present with text.
    void signIn(bool signedIn, std::optional<std::string> token) {
        server->setLoggedIn(signedIn);
        server->setToken(std::move(token));
    }
    // A record whose paint layer covers the given share of its 10 x 10 pixels, by rows.
    static std::shared_ptr<SaveImageVO> drawing(int coveredRows) {
        auto image = std::make_shared<platform::BitmapData>(10, 10);
        // Each row is 10 of the 100 pixels, so drawing(2) covers exactly 20 % and the default
        // drawing(10) covers everything.
        image->fillRect({0, 0, 10, coveredRows}, 0xFF336699);
        return std::make_shared<SaveImageVO>(image, std::make_shared<platform::BitmapData>(20, 12));
    }
    std::shared_ptr<SaveImageVO> save(const std::string& saveType,
                                      std::shared_ptr<SaveImageVO> record = drawing(10)) {
        // The save type travels as the notification's type, with an empty body, and has to be set
        // before the save itself.
        hub->sendNotification(AppConsts::SAVE_CURRENT_IMAGE_PREPARE, {}, saveType);
        // Drops the prepare step, so names() starts with SAVE_IMAGE in every test that calls
        // save().
        sent.clear();
        hub->sendNotification(AppConsts::SAVE_IMAGE, record);
        return record;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& n : sent)
            out.push_back(n.name());
        return out;
    }
    // The last request to the message box.
    std::shared_ptr<InfoMessageVO> message() const {
        // Searches from the end, because a save can send two messages, the wait message and then a
        // refusal. With no message in the list the result is null.
        for (auto n = sent.rbegin(); n != sent.rend(); ++n)
            if (n->name() == AppConsts::SHOW_INFO_MESSEAGE)
                return *n->bodyAs<std::shared_ptr<InfoMessageVO>>();
        return nullptr;
    }
    // A message that closes by a click or OK.
    static bool closes(const InfoMessageVO& m) {
        return m.multiline && m.closeOnClick && m.showOk && !m.showCancel;
    }
};

}  // namespace

// Outside the no-login mode the writer must be signed in and have a token, even an empty one. In
// that mode the sign-in does not count and the token must have text: a writer signed in with an
// empty token is refused, while one not signed in passes with "t0k3n". Both rules hold alike for
// local and online saves.
TEST(SaveDialogMediator, OnlyAWriterWithAnAuthTokenMaySaveAlsoOnTheDevice) {
    const struct {
        const char* mode;
        bool signedIn;
        std::optional<std::string> token;
        bool passes;
    } cases[] = {
        {"", true, "t0k3n", true},
        {"", true, "", true},             // outside the no-login mode an empty token counts as present
        {"", true, std::nullopt, false},  // started under a name only
        {"", false, "t0k3n", false},
        {"MODE_NO_LOGIN", false, "t0k3n", true},  // the page's token
        {"MODE_NO_LOGIN", true, "", false},
        {"MODE_NO_LOGIN", true, std::nullopt, false},
    };
    for (const auto& c : cases)
        for (const char* type : {AppConsts::SAVE_TYPE_LOCAL, AppConsts::SAVE_TYPE_ONLINE}) {
            SCOPED_TRACE(std::string(c.mode) + " " + (c.signedIn ? "signed in " : "") +
                         c.token.value_or("none") + " " + type);
            // A new run for each combination, since the mode comes in with the start parameters.
            SaveRun run("http://localhost/murovant/", {{"mode", c.mode}});
            run.signIn(c.signedIn, c.token);
            const auto record = run.save(type);
            // Twice the half second before a hand-over, so an empty slot afterwards means that
            // none is coming.
            run.t.advance(1000);
            if (c.passes) {
                EXPECT_EQ(run.server->saveImageVO(), record);
                continue;
            }
            // The exact list also shows that a refused save puts up no wait message before the
            // refusal.
            EXPECT_EQ(run.names(), (std::vector<std::string>{"SAVE_IMAGE", "SHOW_INFO_MESSEAGE"}));
            EXPECT_EQ(run.message()->message, T::SAVE_NOT_POSSIBLE_BECAUSE_NOT_LOGGIN_IN);
            EXPECT_TRUE(SaveRun::closes(*run.message()));
            EXPECT_FALSE(run.server->saveImageVO());
        }
}

TEST(SaveDialogMediator, TheWaitMessageGoesUpAndHalfASecondLaterTheCoverageDecides) {
    SaveRun run;
    run.signIn(true, "t0k3n");
    auto record = run.save(AppConsts::SAVE_TYPE_ONLINE);
    ASSERT_TRUE(run.message());
    EXPECT_EQ(run.message()->message, T::BOBMING_SAVE());
    EXPECT_TRUE(run.message()->multiline);
    EXPECT_TRUE(run.message()->isWaitMessage());
    // One millisecond short of the delay nothing may be handed over; the next one completes the
    // 500.
    run.t.advance(499);
    EXPECT_FALSE(run.server->saveImageVO());
    run.t.advance(1);
    ASSERT_EQ(run.server->saveImageVO(), record);
    // The record was built without a spot, so the spot has been filled in on the way. The id is 0
    // because no bombing is attached to the spot.
    EXPECT_EQ(record->spotVO, run.config->getSpot());
    EXPECT_EQ(record->id, 0);

    // A local save waits with its own text; an edited bombing's id goes with the record.
    auto bombing = std::make_shared<games::BombingVO>();
    // The bombing keeps its id as text and the record as a number, so "-17" has to arrive as -17,
    // sign included.
    bombing->id = "-17";
    run.config->getSpot()->bombingVO = bombing;
    record = run.save(AppConsts::SAVE_TYPE_LOCAL);
    EXPECT_EQ(run.message()->message, T::BOBMING_SAVE_LOCAL);
    run.t.advance(500);
    ASSERT_EQ(run.server->saveImageVO(), record);
    EXPECT_EQ(record->id, -17);

    // Exactly 20 % is too little: the message, and painting and saving go on.
    run.server->saveImage(nullptr);
    // 20 of 100 pixels are painted, and the share must be greater than 20 %. The slot was emptied
    // above, so the previous record cannot be mistaken for a new hand-over.
    run.save(AppConsts::SAVE_TYPE_ONLINE, SaveRun::drawing(2));
    run.t.advance(500);
    EXPECT_FALSE(run.server->saveImageVO());
    // The first message is the wait message, the second the refusal that takes its place after the
    // delay.
    EXPECT_EQ(run.names(), (std::vector<std::string>{"SAVE_IMAGE", "SHOW_INFO_MESSEAGE", "SHOW_INFO_MESSEAGE",
                                                     "bombingIsUncool"}));
    EXPECT_EQ(run.message()->message, T::fill(T::BOMBING_NOT_COOL, {{"%PERCENT%", "20 %"}}));
    EXPECT_NE(run.message()->message.find("more than 20 % of the train"), std::string::npos);
    EXPECT_TRUE(SaveRun::closes(*run.message()));

    // A second save while the first still waits takes its place: one hand-over, of the second record.
    const auto first = run.save(AppConsts::SAVE_TYPE_ONLINE);
    // The second save starts at 300 ms. At 600 ms the first would be overdue and the second has
    // waited just 300, so an empty slot proves that the first was dropped. The last 200 ms
    // complete the second one's 500.
    run.t.advance(300);
    const auto second = run.save(AppConsts::SAVE_TYPE_ONLINE);
    run.t.advance(300);
    EXPECT_FALSE(run.server->saveImageVO());
    run.t.advance(200);
    EXPECT_EQ(run.server->saveImageVO(), second);
}

// The end notifications are sent by hand, so neither a sign-in nor a record is needed here.
TEST(SaveDialogMediator, TheEndOfTheRunIsToldBySaveTypeAndEdition) {
    const struct {
        const char* type;
        std::string text;
    } successes[] = {{AppConsts::SAVE_TYPE_LOCAL, T::BOMBING_SAVE_LOCAL_SUCCESS},
                     {AppConsts::SAVE_TYPE_ONLINE, T::BOMBING_SAVE_SUCCESS},
                     {AppConsts::SAVE_TYPE_ONLINE_PUBLISH, T::BOMBING_SAVE_AND_PUBLISH_SUCCESS()}};
    for (const auto& c : successes) {
        SCOPED_TRACE(c.type);
        SaveRun run;
        run.hub->sendNotification(AppConsts::SAVE_CURRENT_IMAGE_PREPARE, {}, c.type);
        // The mediator can choose the success text just by the type the command has stored in the
        // server model.
        EXPECT_EQ(run.server->saveType(), c.type);
        run.hub->sendNotification(AppConsts::SAVE_IMAGE_SUCCESS);
        ASSERT_TRUE(run.message());
        EXPECT_EQ(run.message()->message, c.text);
        EXPECT_TRUE(SaveRun::closes(*run.message()));
    }

    const std::string server = T::BOMBING_SAVE_ERROR_SERVER;
    // The table fixes how a reply becomes text. A reply with no body, an empty object, a plain
    // string, or fields that hold no usable text gives the general error. A usable "error" wins
    // over "message": with both present, "Filedata is missing" is shown and "Try again" is not.
    // Text from the server gets a prefix, and its angle brackets and ampersands are escaped. Both
    // addresses run with Edition::Web, so it is the app:/ address that selects the app's wording.
    const struct {
        const char* loadAddress;
        std::optional<nlohmann::json> body;
        std::string text;
    } failures[] = {
        {"http://localhost/murovant/", std::nullopt, T::BOMBING_SAVE_ERROR},
        {"app:/murovant", std::nullopt, T::BOMBING_SAVE_ERROR_APP},
        {"app:/murovant", nlohmann::json::object(), T::BOMBING_SAVE_ERROR_APP},
        {"http://localhost/murovant/", nlohmann::json("refused by the HTTP client"), T::BOMBING_SAVE_ERROR},
        {"http://localhost/murovant/", nlohmann::json{{"error", ""}, {"message", false}},
         T::BOMBING_SAVE_ERROR},
        {"http://localhost/murovant/", nlohmann::json{{"message", "Quota <b>full</b> & more"}},
         server + "Quota &lt;b&gt;full&lt;/b&gt; &amp; more"},
        {"http://localhost/murovant/",
         nlohmann::json{{"message", "Try again"}, {"error", "Filedata is missing"}},
         server + "Filedata is missing"},
        {"http://localhost/murovant/", nlohmann::json{{"message", T::BOMBING_SAVE_NO_LOGIN_ERROR}},
         server + T::BOMBING_SAVE_NO_LOGIN_ERROR},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.text);
        SaveRun run(c.loadAddress);
        // Two separate calls, because a notification without a body is a case of its own and
        // differs from one that carries an empty JSON value.
        if (c.body)
            run.hub->sendNotification(AppConsts::SAVE_IMAGE_ERROR, *c.body);
        else
            run.hub->sendNotification(AppConsts::SAVE_IMAGE_ERROR);
        ASSERT_TRUE(run.message());
        EXPECT_EQ(run.message()->message, c.text);
        EXPECT_TRUE(SaveRun::closes(*run.message()));
    }
}
