/*
 * Exercises the paint toolbar together with its mediator: clicks and keys go in as a user would
 * give them, notifications as the rest of the program would, and the checks read the toolbar's
 * parts and the notifications recorded. start() sets up a fresh toolbar for the given parameters
 * and edition, so loops over cases call it in each round. The toolbar takes no input until
 * START_PAINT shows it, which is why nearly every test sends that next. Saving runs from the save
 * menu over a question to a prepare request, and the later SAVE_IMAGE_SUCCESS is judged by the
 * type chosen at the click. The last test does without fixture, mediator and art and listens to
 * the view's own events.
 */
#include <nlohmann/json.hpp>

#include "coreLib/events/ViewToMediatorNotificationEvent.h"
#include "games/consts/T.h"
#include "games/model/vo/BombingVO.h"
#include "platform/display/MovieClip.h"
#include "platform/text/TextField.h"
#include "tests/games/view/overlaymenu/OverlayMenuFixture.h"

using games::AppConsts;
using Strings = std::vector<std::string>;

namespace {

// A path leads through nested parts by name, so this is the button saveLocalBtn inside saveMenu.
const char* const kLocal = "saveMenu.saveLocalBtn";
const char* const kOnline = "saveMenu.saveOnlineBtn";
const char* const kPublish = "saveMenu.publishOnlineBtn";

}  // namespace

using OverlayMenuTest = OverlayMenuFixture;

TEST_F(OverlayMenuTest, ComesInvisibleAndFadesInAtEachStartOfPainting) {
    start();
    EXPECT_FALSE(toolbar->visible());
    EXPECT_EQ(toolbar->alpha(), 0);
    EXPECT_EQ(toolbar->y(), 0) << "the bottom of the design area on the stage's bottom";
    EXPECT_FALSE(toolbar->saveMenuOpen());
    EXPECT_FALSE(shown(kLocal)) << "the web edition";
    EXPECT_TRUE(shown("overlayMenuRightMc.fullscreenOnBtn"));
    EXPECT_FALSE(shown("overlayMenuRightMc.fullscreenOffBtn"));
    EXPECT_FALSE(shown("timeDisplay"));
    EXPECT_FALSE(toolbar->policeLights()->visible());
    EXPECT_EQ(dynamic_cast<platform::MovieClip&>(part("overlayMenuRightMc.zoomBtn")).currentFrame(), 1);

    click("saveBtn2");
    EXPECT_FALSE(toolbar->saveMenuOpen()) << "hidden, it takes no click";
    send(AppConsts::START_PAINT);
    EXPECT_TRUE(toolbar->visible());
    EXPECT_EQ(names(), (Strings{"START_PAINT", "switchHandmode"}));
    // The body tells the new state of the hand mode: each start of painting puts it off, even when
    // it was off before.
    EXPECT_EQ(*sent[1].bodyAs<bool>(), false);
    // 250 ms lies inside the fade and the further 300 ms past its end, so the first look finds a
    // value between and the second the final one.
    host.wait(250);
    EXPECT_GT(toolbar->alpha(), 0.5) << "quadratic ease-out";
    EXPECT_LT(toolbar->alpha(), 1);
    host.wait(300);
    EXPECT_EQ(toolbar->alpha(), 1);

    click("saveBtn2");
    EXPECT_TRUE(toolbar->saveMenuOpen());
    send(AppConsts::START_PAINT);
    EXPECT_FALSE(toolbar->saveMenuOpen()) << "each start closes the save menu";

    // A toolbar on a wider stage keeps its bottom edge on the stage's.
    host.resize(1600, 480);
    // The scale follows the width, 1600 / 800 = 2. The 480 high design is then 960 high, so y has
    // to be 480 - 960 = -480 and the upper half lies above the stage.
    EXPECT_EQ(toolbar->scaleX(), 2);
    EXPECT_EQ(toolbar->y() + 480 * 2, 480);
}

TEST_F(OverlayMenuTest, TheSaveMenuOffersBySpotEditionAndHardcore) {
    const struct {
        const char* name;
        bool app, hardcore, fromServer;
        bool local, online;
    } cases[] = {
        {"web", false, false, false, false, true},
        {"web, bombing from the server", false, false, true, false, true},
        {"web hardcore", false, true, false, false, false},
        {"app", true, false, false, true, true},
        {"app, bombing from the device", true, false, false, true, true},
        {"app, bombing from the server", true, false, true, false, true},
        {"app hardcore", true, true, false, true, false},
    };
    // The rows come down to two independent rules. The local save needs the app and a bombing that
    // is not from the server, and the online save needs a run that is not hardcore. Publishing is
    // offered in each row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.hardcore ? Params{{"hardcoreMode", "true"}} : Params{}, c.app);
        // A row with "device" in its name gets a bombing that is not from the server. It is kept
        // apart from the plain app row, which has no bombing at all, since the toolbar has to cope
        // with both.
        if (c.fromServer || std::string(c.name).find("device") != std::string::npos) {
            spot->bombingVO = std::make_shared<games::BombingVO>();
            spot->bombingVO->fromServer = c.fromServer;
        }
        send(AppConsts::START_PAINT);
        click("saveBtn2");
        ASSERT_TRUE(toolbar->saveMenuOpen());
        EXPECT_EQ(shown(kLocal), c.local);
        EXPECT_EQ(shown(kOnline), c.online);
        EXPECT_TRUE(shown(kPublish));
        EXPECT_EQ(spot->isHardcore, c.hardcore);
        EXPECT_EQ(shown("timeDisplay"), c.hardcore);
        // The buttons shown stand one below the other down to the drawn bottom place, and the panel
        // holds just them: no empty place where a hidden button would be.
        double y = part(kPublish).y();
        // With all three buttons publish is at 84, online at 42 and local at 0, and the panel
        // reaches from -9 to 127. With publish and one other button, that one is at 42 and the
        // panel starts at 33. With publish alone it starts at 75.
        EXPECT_EQ(y, 84);
        // Goes from the bottom up. A hidden button takes no step of 42, so the next one shown
        // moves down into its place.
        for (const char* path : {kOnline, kLocal}) {
            if (!shown(path)) continue;
            y -= 42;
            EXPECT_EQ(part(path).y(), y) << path;
        }
        const platform::Rectangle panel = part("saveMenu.panel").getBounds(&part("saveMenu"));
        EXPECT_NEAR(panel.y, y - 9, 0.5);
        EXPECT_NEAR(panel.y + panel.height, 127, 0.5);
    }
}

TEST_F(OverlayMenuTest, EachSaveButtonSendsItsTypeLocalAtOnceTheOnlineOnesAfterTheQuestion) {
    const struct {
        const char* button;
        const char* type;
        const char* question;  // null: saved without a question
    } cases[] = {
        {kLocal, "local", nullptr},
        {kOnline, "online", games::T::SAVE_ONLINE_INFO},
        {kPublish, "onlinePublish", games::T::SAVE_ONLINE_AND_PUBLISH_INFO},
    };
    for (const bool answerOk : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.button) + (answerOk ? " OK" : " Cancel"));
            // The app edition, because the web edition does not offer the local save that the
            // first row clicks.
            start({}, true);
            send(AppConsts::START_PAINT);
            // The hand mode is put on first, so that the save button has something to put off.
            // Opening the save menu leaves it on, and the record is cleared after that, so the
            // switch seen below comes from the save button.
            click("overlayMenuRightMc.handBtn");
            ASSERT_TRUE(toolbar->handMode());
            click("saveBtn2");
            sent.clear();
            click(c.button);
            EXPECT_FALSE(toolbar->saveMenuOpen());
            EXPECT_FALSE(toolbar->handMode());
            // The type is set by the click itself, before the question is answered.
            EXPECT_EQ(toolbar->saveType(), c.type);
            // names() writes a notification's type behind a slash, so this one string checks the
            // request and the kind of save together.
            const std::string prepare = std::string("SAVE_CURRENT_IMAGE_PREPARE/") + c.type;
            if (!c.question) {
                EXPECT_EQ(names(), (Strings{"switchHandmode", prepare}));
                EXPECT_FALSE(sent.back().hasBody());
                continue;
            }
            EXPECT_EQ(names(), (Strings{"switchHandmode", "SHOW_INFO_MESSEAGE"}));
            const auto asked = questions();
            ASSERT_EQ(asked.size(), 1u);
            const games::InfoMessageVO& q = *asked[0];
            EXPECT_EQ(q.message, c.question);
            EXPECT_TRUE(q.multiline);
            // A stray click must not close this box, as that would leave the save neither
            // confirmed nor cancelled.
            EXPECT_FALSE(q.closeOnClick);
            EXPECT_TRUE(q.showOk);
            EXPECT_TRUE(q.showCancel);
            EXPECT_EQ(q.hideDelay, 0);
            sent.clear();
            if (answerOk) {
                q.okFunction();
                EXPECT_EQ(names(), (Strings{prepare}));
            } else {
                // The question may come without a cancel function. Either way a cancel sends
                // nothing.
                if (q.cancelFunction) q.cancelFunction();
                EXPECT_TRUE(sent.empty());
            }
        }
    }
}

TEST_F(OverlayMenuTest, AnOnlineSaveHidesTheLocalSaveUntilTheNextStartOrClear) {
    // Both ways back are tried on a fresh toolbar. The app edition is needed, since on the web the
    // local button would be hidden from the start and the check would prove nothing.
    for (const std::string& restore : Strings{AppConsts::START_PAINT, AppConsts::CLEAR_CANVAS}) {
        SCOPED_TRACE(restore);
        start({}, true);
        send(AppConsts::START_PAINT);
        click("saveBtn2");
        click(kOnline);
        questions().back()->okFunction();
        send(AppConsts::SAVE_IMAGE_SUCCESS);
        EXPECT_FALSE(shown(kLocal));
        // Only the local choice goes away after an online save. Saving and undoing stay possible,
        // unlike after a publish.
        EXPECT_TRUE(usable("saveBtn2"));
        EXPECT_TRUE(usable("undoBtn"));
        send(restore);
        EXPECT_TRUE(shown(kLocal));
    }
    // A local save changes nothing.
    start({}, true);
    send(AppConsts::START_PAINT);
    click("saveBtn2");
    click(kLocal);
    sent.clear();
    send(AppConsts::SAVE_IMAGE_SUCCESS);
    EXPECT_TRUE(shown(kLocal));
    EXPECT_TRUE(usable("saveBtn2"));
    EXPECT_EQ(names(), (Strings{"SAVE_IMAGE_SUCCESS"}));
}

TEST_F(OverlayMenuTest, APublishDisablesSaveAndUndoUntilTheButtonsAreEnabledAgain) {
    // "clear" is no notification but a mark for this loop: that round goes through the clear
    // button and its question. The other two send their notification directly.
    for (const std::string& enable :
         Strings{"clear", AppConsts::ENABLE_SAVE_BUTTONS, AppConsts::BOMBING_IS_UNCOOL}) {
        SCOPED_TRACE(enable);
        start();
        send(AppConsts::START_PAINT);
        click("saveBtn2");
        click(kPublish);
        questions().back()->okFunction();
        sent.clear();
        send(AppConsts::SAVE_IMAGE_SUCCESS);
        // The success of a publish is passed on as bombingPublished. The online and local saves
        // take the same success note, and the local one is checked to send nothing further.
        EXPECT_EQ(names(), (Strings{"SAVE_IMAGE_SUCCESS", "bombingPublished"}));
        for (const char* b : {"saveBtn2", "undoBtn"}) {
            EXPECT_EQ(button(b).alpha(), 0.5);
            EXPECT_FALSE(button(b).enabled());
        }
        sent.clear();
        click("saveBtn2");
        click("undoBtn");
        // The U key has to respect the disabled state too, as it does not go through a click on
        // the button.
        key("U");
        EXPECT_TRUE(sent.empty()) << "dead to clicks and keys";
        EXPECT_FALSE(toolbar->saveMenuOpen());
        // Back from the replay they stay disabled.
        send(AppConsts::START_PAINT, nlohmann::json{{"noRestartOfPolice", true}});
        EXPECT_FALSE(usable("saveBtn2"));

        if (std::string(enable) == "clear") {
            sent.clear();
            click("deleteBtn2");
            const auto asked = questions();
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0]->message, games::T::CLEAR_CONFIRMATION);
            sent.clear();
            asked[0]->okFunction();
            // Confirming only sends CLEAR_CANVAS. The buttons checked below come back as the
            // toolbar's answer to that note.
            EXPECT_EQ(names(), (Strings{"CLEAR_CANVAS"}));
            EXPECT_FALSE(sent[0].hasBody());
        } else {
            send(enable);
        }
        EXPECT_TRUE(usable("saveBtn2"));
        EXPECT_TRUE(usable("undoBtn"));
        sent.clear();
        click("undoBtn");
        // Enabled in look is not enough, so the undo button has to send its request again.
        EXPECT_EQ(names(), (Strings{"switchHandmode", "UNDO"}));
    }
}

TEST_F(OverlayMenuTest, TheClearQuestionCancelledChangesNothingConfirmedClosesTheSaveMenu) {
    start({}, true);
    send(AppConsts::START_PAINT);
    click("overlayMenuRightMc.handBtn");
    click("saveBtn2");
    sent.clear();
    click("deleteBtn2");
    EXPECT_EQ(names(), (Strings{"switchHandmode", "SHOW_INFO_MESSEAGE"}));
    EXPECT_FALSE(toolbar->handMode()) << "the clear button puts the hand mode off before asking";
    const auto question = questions().at(0);
    EXPECT_TRUE(question->multiline);
    EXPECT_FALSE(question->closeOnClick);
    EXPECT_TRUE(question->showOk && question->showCancel);
    sent.clear();
    // The same question is answered twice, first with cancel and then with OK. The save menu still
    // being open in between shows that asking alone does not close it.
    if (question->cancelFunction) question->cancelFunction();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(toolbar->saveMenuOpen());

    question->okFunction();
    EXPECT_EQ(names(), (Strings{"CLEAR_CANVAS"}));
    EXPECT_FALSE(toolbar->saveMenuOpen());
}

TEST_F(OverlayMenuTest, AGuestWhoMayNotSaveGetsADeadSaveButtonForTheWholeRun) {
    const struct {
        const char* name;
        Params params;
        std::string token;
        bool barred;
    } cases[] = {
        {"no login, no token, no name entry",
         {{"mode", "MODE_NO_LOGIN"}, {"insertUsernameAllowed", "false"}},
         "",
         true},
        {"no login with a token",
         {{"mode", "MODE_NO_LOGIN"}, {"insertUsernameAllowed", "false"}},
         "t0k3n",
         false},
        {"no login, name entry allowed", {{"mode", "MODE_NO_LOGIN"}}, "", false},
        {"ordinary, no token", {{"insertUsernameAllowed", "false"}}, "", false},
    };
    // The bar needs all three together: MODE_NO_LOGIN, insertUsernameAllowed set to "false" and no
    // token. Each of the other rows lacks one of them. Leaving insertUsernameAllowed out counts as
    // allowed, as the third row shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.params, false, c.token);
        send(AppConsts::START_PAINT);
        EXPECT_EQ(toolbar->demoMode(), c.barred);
        // Clearing, enabling and starting all bring the save button back after a publish or leave
        // it usable, but none of them may do so for a barred guest.
        for (const std::string& note :
             Strings{AppConsts::CLEAR_CANVAS, AppConsts::ENABLE_SAVE_BUTTONS, AppConsts::START_PAINT}) {
            send(note);
            EXPECT_EQ(usable("saveBtn2"), !c.barred) << note;
        }
        // The token arriving later does not lift the bar: the test runs only once it was set.
        server->setToken("later");
        send(AppConsts::START_PAINT);
        EXPECT_EQ(toolbar->demoMode(), c.barred);
        click("saveBtn2");
        EXPECT_EQ(toolbar->saveMenuOpen(), !c.barred);
        // The bar concerns saving alone, so undo keeps working.
        EXPECT_TRUE(usable("undoBtn"));
    }
}

TEST_F(OverlayMenuTest, ButtonsSendTheirRequestsWithTheHandModeOff) {
    start();
    send(AppConsts::START_PAINT);
    const struct {
        const char* button;
        const char* note;
    } cases[] = {
        {"overlayMenuRightMc.preferencesBtn", "OPEN_BRUSH_MENU"},
        {"overlayMenuRightMc.actionBtn", "ON_ACTION_START"},
        {"overlayMenuRightMc.zoomBtn", "ZOOM_ROTATE"},
        {"undoBtn", "UNDO"},
        {"overlayMenuRightMc.fullscreenOnBtn", "switchFullscreen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // This button toggles, so the loop relies on each round leaving the hand mode off.
        // Otherwise the next click would put it off instead of on.
        click("overlayMenuRightMc.handBtn");
        ASSERT_TRUE(toolbar->handMode());
        // Frame 2 of the hand button shows the mode on and frame 1 shows it off, so the picture is
        // checked along with the flag.
        EXPECT_EQ(dynamic_cast<platform::MovieClip&>(part("overlayMenuRightMc.handBtn")).currentFrame(), 2);
        sent.clear();
        click(c.button);
        // The hand mode goes off before the button's own request, and listeners see them in this
        // order.
        EXPECT_EQ(names(), (Strings{"switchHandmode", c.note}));
        EXPECT_EQ(*sent[0].bodyAs<bool>(), false);
        EXPECT_EQ(dynamic_cast<platform::MovieClip&>(part("overlayMenuRightMc.handBtn")).currentFrame(), 1);
    }
    sent.clear();
    click("saveBtn2");
    EXPECT_TRUE(sent.empty()) << "the save menu leaves the hand mode alone";
    click("saveBtn2");
    EXPECT_FALSE(toolbar->saveMenuOpen());
}

TEST_F(OverlayMenuTest, TheKeysActAsTheirButtonsWhileThePaintScreenTakesThem) {
    start();
    send(AppConsts::START_PAINT);
    sent.clear();
    // M toggles like the hand button: the first press sends true and the second false.
    key("M");
    key("M");
    EXPECT_EQ(names(), (Strings{"switchHandmode", "switchHandmode"}));
    EXPECT_EQ(*sent[0].bodyAs<bool>(), true);
    EXPECT_EQ(*sent[1].bodyAs<bool>(), false);
    sent.clear();
    key("Z");
    EXPECT_EQ(names(), (Strings{"switchHandmode", "ZOOM_ROTATE"}));
    // The hand mode was off already, and the note is sent all the same.
    EXPECT_EQ(*sent[0].bodyAs<bool>(), false);
    sent.clear();
    key("U");
    key("B");
    key("X");
    // U and B give two notifications each, and X, which has no button, adds none.
    EXPECT_EQ(names(), (Strings{"switchHandmode", "UNDO", "switchHandmode", "OPEN_BRUSH_MENU"}));

    // Typing into a text field (the guest's name entry) is not a shortcut.
    auto field = std::make_shared<platform::TextField>();
    field->setType(platform::TextField::Type::Input);
    stage->addChild(field);
    stage->setFocus(field.get());
    sent.clear();
    key("Z");
    EXPECT_TRUE(sent.empty());
    stage->setFocus(nullptr);
    key("Z");
    // The record was not cleared between the two presses, so a count of one means that the first
    // Z, typed into the field, was ignored.
    EXPECT_EQ(count("ZOOM_ROTATE"), 1);

    // Nor is a key while the paint screen is hidden.
    auto paintScreen = std::make_shared<platform::Sprite>();
    stage->addChild(paintScreen);
    paintScreen->addChild(toolbar);
    // Only the parent is hidden and the toolbar's own visible flag stays true, so the key check
    // has to look at the ancestors as well.
    paintScreen->setVisible(false);
    sent.clear();
    key("Z");
    key("M");
    EXPECT_TRUE(sent.empty());
    paintScreen->setVisible(true);
    key("Z");
    EXPECT_EQ(count("ZOOM_ROTATE"), 1) << "the listener stays on the stage after the move";

    // Nor while a box lies over the toolbar and takes the presses there.
    auto box = std::make_shared<platform::Sprite>();
    box->graphics().beginFill(0x000000, 0.5);
    box->graphics().drawRect(0, 0, 800, 480);
    box->graphics().endFill();
    // Added last, the box lies on top and covers the whole 800 by 480 stage. Its half transparent
    // fill still takes the presses, and the keys have to follow what a click would do.
    stage->addChild(box);
    sent.clear();
    for (const char* name : {"Z", "M", "U", "B"})
        key(name);
    EXPECT_TRUE(sent.empty());
    stage->removeChild(box.get());
    key("U");
    EXPECT_EQ(count("UNDO"), 1);
}

TEST_F(OverlayMenuTest, FullScreenAndZoomButtonsFollowTheirNotifications) {
    start();
    send(AppConsts::START_PAINT);
    send(AppConsts::FULLSCREEN_ON);
    EXPECT_FALSE(shown("overlayMenuRightMc.fullscreenOnBtn"));
    EXPECT_TRUE(shown("overlayMenuRightMc.fullscreenOffBtn"));
    // The full screen button only sends a request. The two buttons change places when
    // FULLSCREEN_ON or FULLSCREEN_OFF reports the new state.
    sent.clear();
    click("overlayMenuRightMc.fullscreenOffBtn");
    EXPECT_EQ(names(), (Strings{"switchHandmode", "switchFullscreen"}));
    send(AppConsts::FULLSCREEN_OFF);
    EXPECT_TRUE(shown("overlayMenuRightMc.fullscreenOnBtn"));
    EXPECT_FALSE(shown("overlayMenuRightMc.fullscreenOffBtn"));
    send(AppConsts::START_PAINT);
    EXPECT_TRUE(shown("overlayMenuRightMc.fullscreenOnBtn")) << "the web edition keeps them";

    toolbar->enableZoomAndMove(false);
    EXPECT_FALSE(shown("overlayMenuRightMc.zoomBtn"));
    sent.clear();
    key("Z");
    EXPECT_TRUE(sent.empty()) << "a hidden button's key does nothing";
    send(AppConsts::ENABLE_ZOOM_AND_MOVE);
    EXPECT_TRUE(shown("overlayMenuRightMc.zoomBtn"));
    EXPECT_TRUE(shown("overlayMenuRightMc.handBtn"));

    // The app edition shows neither full screen button, also after START_PAINT, which on the web
    // keeps them.
    start({}, true);
    send(AppConsts::START_PAINT);
    EXPECT_FALSE(shown("overlayMenuRightMc.fullscreenOnBtn"));
    EXPECT_FALSE(shown("overlayMenuRightMc.fullscreenOffBtn"));
}

// No content package is loaded here, so the view finds none of its parts. It has to log that and
// keep its logic running, with each access to a part allowing for its absence.
TEST(OverlayMenuWithoutArt, LogsTheMissingArtAndStillCountsDown) {
    testsupport::TestRuntime t;
    auto stage = std::make_shared<platform::Stage>(800, 480);
    auto toolbar = std::make_shared<games::OverlayMenuView>();
    stage->addChild(toolbar);
    EXPECT_TRUE(t.log().contains("no art for the paint toolbar", platform::Level::Error));
    EXPECT_TRUE(t.log().contains("lacks policeLights", platform::Level::Error));
    Strings requests;
    // With no mediator here, the events that the view raises for one are recorded directly, as
    // name and type. An empty type leaves just the slash, as in "switchHandmode/".
    toolbar->addEventListener<corelib::ViewToMediatorNotificationEvent>(
        corelib::ViewToMediatorNotificationEvent::NOTIFICATION,
        [&](corelib::ViewToMediatorNotificationEvent& e) {
            requests.push_back(e.noteName + "/" + e.noteType);
        });
    auto spot = std::make_shared<games::SpotVO>();
    spot->isHardcore = true;
    // The limit counts in seconds, so advancing the clock by 5000 ms runs it out exactly.
    spot->timeLimit = 5;
    toolbar->show();
    toolbar->setHardcoreMode(spot, true);
    // A reported save reaches buttons that do not exist here and must not stop the countdown,
    // which still ends with the police sound.
    toolbar->handleSaveSuccess();
    t.advance(5000);
    EXPECT_EQ(requests, (Strings{"switchHandmode/", "PLAY_GAME_SOUND/SND_POLICE"}));
}
