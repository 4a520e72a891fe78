/*
 * Runs the sound bar, its mediator and the track model together on a hub of their own, with a 1024
 * x 600 stage and a headless host for clicks. playlist() feeds the model from XML, showBar() puts
 * the bar on the stage and registers the mediator, and clickOn() sends pointer input through the
 * stage. Results are read back from the bar's fields and frames, the proxy and the stored
 * settings. Time passes when a test calls t.advance(), in milliseconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games/consts/AppConsts.h"
#include "games/model/SoundProxy.h"
#include "games/model/vo/BombingVO.h"
#include "games/view/sound/SoundMediator.h"
#include "games/view/sound/SoundView.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/ContentFolderSource.h"
#include "platform/core/Create.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/mvc/Facade.h"
#include "platform/sound/SoundChannel.h"
#include "platform/text/TextField.h"
#include "platform/xml/XmlDocument.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/PackageBytes.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using games::SoundMediator;
using games::SoundProxy;
using games::SoundView;

namespace {

constexpr const char* kHub = "sound-mediator-test";

struct SoundMediatorTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1024, 600);
    // Built from t and stage, so it must be declared after both: members are constructed in
    // declaration order and destroyed in reverse.
    platform::HeadlessHost host{t.runtime(), stage};
    std::shared_ptr<platform::Facade> hub;
    std::shared_ptr<SoundProxy> proxy;
    std::shared_ptr<SoundView> bar;

    void SetUp() override {
        t.runtime().provide(testsupport::sharedTestFonts());
        ASSERT_TRUE(testsupport::loadContentPackage("assets/menu"));
        auto sources = std::make_shared<platform::AssetSources>();
        // The playlist gives relative paths, so the source is rooted in the temporary folder that
        // receives the two WAV files below.
        sources->setContent(std::make_shared<platform::ContentFolderSource>(t.tempDir(), t.loop()));
        t.runtime().provide(sources);
        // 8000 * 300 samples at 8000 a second last 300 s, longer than the longest run of a test
        // (180 s), so no track plays to its end.
        for (const char* name : {"a.wav", "b.wav"})
            testsupport::writeFile(t.tempDir() / name, testsupport::wavBytes(8000, 1, 8000 * 300));
        hub = platform::Facade::getInstance(kHub);
        proxy = platform::create<SoundProxy>();
        hub->registerProxy(proxy);
    }
    // Hubs are found by key, so without this the next test would get one that still holds this
    // test's proxy and mediator.
    void TearDown() override { platform::Facade::removeCore(kHub); }

    void playlist(bool withTracks = true) {
        proxy->setSounds(platform::XmlDocument::parse(
            withTracks
                ? "<data><sounds><sound url='https://music.test/a' title='Alpha &amp; Co' path='a.wav'/>"
                  "<sound url='https://music.test/b' title='Beta' path='b.wav'/></sounds></data>"
                : "<data><sounds/></data>"));
        // Advancing by zero leaves the clock where it is, so playback positions in the tests count
        // from this call.
        t.advance(0);
    }
    void showBar() {
        bar = platform::create<SoundView>();
        stage->addChild(bar);
        hub->registerMediator(platform::create<SoundMediator>(bar));
    }
    void clickOn(const std::shared_ptr<platform::DisplayObject>& button) {
        // The bounds are taken in stage coordinates because the host clicks on the stage, not on
        // an object: a box at x 900 that is 20 wide is hit at 910.
        const auto box = button->getBounds(stage.get());
        host.click(box.x + box.width / 2, box.y + box.height / 2);
    }
    // The track line of an entry of playlist(), its title escaped as the bar writes it.
    static std::string trackLine(const games::SoundVO& sound) {
        // Anything but "Beta" is taken for the first entry, so this works for playlist() titles
        // only. The XML parser turns &amp; into &, and the bar has to escape it again.
        const char* title = sound.title == "Beta" ? "Beta" : "Alpha &amp; Co";
        return "Track: <a href='" + sound.url + "' target='_blank'>" + title + "</a> ";
    }
};

}  // namespace

TEST_F(SoundMediatorTest, TheControlsKeepToTheRightEdgeAndTheBackgroundSpansTheStage) {
    showBar();
    ASSERT_TRUE(bar->mcRight());
    EXPECT_DOUBLE_EQ(bar->mcRight()->x(), 1024 - bar->mcRight()->width());
    EXPECT_DOUBLE_EQ(bar->getChildByName("bg")->width(), 1024);
    // No time is advanced before the checks, so the bar must lay itself out during the resize
    // itself.
    stage->setSize(1280, 720);
    EXPECT_DOUBLE_EQ(bar->mcRight()->x(), 1280 - bar->mcRight()->width());
    EXPECT_DOUBLE_EQ(bar->getChildByName("bg")->width(), 1280);
    EXPECT_DOUBLE_EQ(bar->y(), 0);
    EXPECT_TRUE(bar->visible());
    // A dense screen's stage shows the bar at its size in the screen's pixels, still edge to edge.
    stage->setSize(2560, 1440, 2);
    // At scale 2 the bar is 2560 / 2 = 1280 of its own units wide, so the edges are compared
    // through getBounds(nullptr), outside that scale.
    EXPECT_DOUBLE_EQ(bar->scaleX(), 2);
    EXPECT_DOUBLE_EQ(bar->mcRight()->getBounds(nullptr).right(), 2560);
    EXPECT_DOUBLE_EQ(bar->getChildByName("bg")->getBounds(nullptr).width, 2560);
}

TEST_F(SoundMediatorTest, TheBarShowsTheCurrentTrackAndFollowsEveryStart) {
    playlist();
    showBar();
    const auto& list = proxy->sounds();
    EXPECT_EQ(bar->soundTxt()->htmlText(), trackLine(*list[1]));
    EXPECT_EQ(bar->soundBtn()->currentFrame(), 1);
    EXPECT_EQ(bar->descriptionTxt()->htmlText(), "");
    // With two entries the step from index 1 wraps round to index 0.
    t.advance(180000);
    EXPECT_EQ(bar->soundTxt()->htmlText(), trackLine(*list[0]));
}

TEST_F(SoundMediatorTest, WithAnEmptyPlaylistTheTrackLineStaysEmpty) {
    playlist(false);
    showBar();
    EXPECT_EQ(bar->soundTxt()->htmlText(), "");
    EXPECT_EQ(bar->soundTxt()->text(), "");
}

TEST_F(SoundMediatorTest, TheMuteButtonTogglesAndTheTrackResumesWhereItWasMuted) {
    playlist();
    showBar();
    t.advance(30000);
    // Kept from before the mute, so that the sound playing after the second click can be compared
    // with the one that was stopped.
    auto track = proxy->channel();
    clickOn(bar->soundBtn());
    EXPECT_EQ(bar->soundBtn()->currentFrame(), 2);
    EXPECT_TRUE(proxy->muted());
    EXPECT_FALSE(track->playing());
    // The default passed to flag() is the opposite of the expected value, so a missing entry fails
    // the check instead of passing by chance.
    EXPECT_TRUE(t.storage().open(AppConsts::SO_NAME, "/")->get("muted").flag(false));
    // Muted time must not count: the position after unmuting is 30000, not 35000.
    t.advance(5000);
    clickOn(bar->soundBtn());
    EXPECT_EQ(bar->soundBtn()->currentFrame(), 1);
    EXPECT_FALSE(proxy->muted());
    EXPECT_EQ(proxy->channel()->sound(), track->sound());
    EXPECT_NEAR(proxy->channel()->position(), 30000, 1e-6);
    EXPECT_FALSE(t.storage().open(AppConsts::SO_NAME, "/")->get("muted").flag(true));
}

TEST_F(SoundMediatorTest, NextWhileMutedShowsSoundOnAndPlaysTheNextTrackForThisRunOnly) {
    // Muting comes before the playlist so that the run starts muted, with no track begun.
    proxy->setMuted(true);
    playlist();
    showBar();
    EXPECT_EQ(bar->soundBtn()->currentFrame(), 2);
    // A run that starts muted shows the entry at index 0.
    EXPECT_NE(bar->soundTxt()->htmlText().find(proxy->sounds()[0]->url), std::string::npos);
    clickOn(bar->nextBtn());
    EXPECT_EQ(bar->soundBtn()->currentFrame(), 1);
    EXPECT_FALSE(proxy->muted());
    EXPECT_EQ(proxy->currentSoundIndex(), 1);
    EXPECT_TRUE(proxy->channel()->playing());
    EXPECT_NE(bar->soundTxt()->htmlText().find(proxy->sounds()[1]->url), std::string::npos);
    // The proxy is unmuted, yet the stored flag is still true: the next button does not overwrite
    // the saved choice.
    EXPECT_TRUE(t.storage().open(AppConsts::SO_NAME, "/")->get("muted").flag(false));
}

TEST_F(SoundMediatorTest, TheWriterLineShowsTheReplayedBombingsWriter) {
    showBar();
    // A user id above 0 turns the name into a link and id 0 leaves plain text. An empty name hides
    // the line, although its markup is still written.
    const struct {
        const char* name;
        std::int32_t userId;
        std::int32_t rateScore;
        bool shown;
        const char* html;
    } cases[] = {
        {"Kaos", 12, 7, true,
         "<span class='label'>Writer: </span><span class='text'><a href='/writer/12'>Kaos</a></span>      "
         "<span "
         "class='label'>Ratescore: 7</span>"},
        {"Guest", 0, 3, true,
         "<span class='label'>Writer: </span><span class='text'>Guest</span>      <span "
         "class='label'>Ratescore: "
         "3</span>"},
        {"", 5, 1, false,
         "<span class='label'>Writer: </span><span class='text'><a href='/writer/5'></a></span>      <span "
         "class='label'>Ratescore: 1</span>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bombing = std::make_shared<games::BombingVO>();
        bombing->username = c.name;
        bombing->userId = c.userId;
        bombing->rateScore = c.rateScore;
        hub->sendNotification(AppConsts::ON_BOMBING_MOVIE_START, bombing);
        EXPECT_EQ(bar->descriptionTxt()->visible(), c.shown);
        EXPECT_EQ(bar->descriptionTxt()->htmlText(), c.html);
    }
    // A scene without a bombing leaves the line as it was.
    const std::string before = bar->descriptionTxt()->htmlText();
    // One notification has no body and the other carries a null pointer; the mediator must accept
    // both without touching the text.
    hub->sendNotification(AppConsts::ON_BOMBING_MOVIE_START);
    hub->sendNotification(AppConsts::ON_BOMBING_MOVIE_START, std::shared_ptr<games::BombingVO>());
    EXPECT_EQ(bar->descriptionTxt()->htmlText(), before);
}
