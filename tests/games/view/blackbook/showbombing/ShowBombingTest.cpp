/*
 * Runs the detail screen and its mediator on a named hub and checks both the display and the
 * notifications sent. Set-up writes small pictures into a content folder and installs a monitor
 * that turns each notification into a line of text; start then builds the view, open sends it a
 * page, and settle lets loads and fades finish. Clicks go through the stage's input. Tests take
 * the collected lines between steps, so each comparison covers the actions since the last take, in
 * order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "coreLib/view/ImageLoader.h"
#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/vo/BombingPageVO.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/view/blackbook/showbombing/BombingImage.h"
#include "games/view/blackbook/showbombing/ShowBombingMediator.h"
#include "games/view/blackbook/showbombing/ShowBombingView.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/ContentFolderSource.h"
#include "platform/core/Create.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Facade.h"
#include "platform/render/BitmapData.h"
#include "platform/render/CpuRenderer.h"
#include "platform/render/PngEncoder.h"
#include "platform/system/SystemInfo.h"
#include "platform/text/TextField.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using games::BombingImage;
using games::BombingPageVO;
using games::BombingVO;
using Notes = std::vector<std::string>;

namespace {

// The same key finds the hub in start, open and TearDown.
constexpr const char* kHub = "show-bombing-test";

// A notification as "name/type/body": the body's bombing id, or the message of a message-box request.
std::string describe(const platform::Notification& n) {
    std::string body;
    // A body of another type leaves the text empty, so a detail request, which carries a whole
    // page, reads "SHOW_BOMBING_DETAIL//".
    if (const auto* b = n.bodyAs<std::shared_ptr<BombingVO>>(); b && *b) body = (*b)->id;
    if (const auto* m = n.bodyAs<std::shared_ptr<games::InfoMessageVO>>(); m && *m) body = (*m)->message;
    return n.name() + "/" + n.type() + "/" + body;
}

std::shared_ptr<BombingVO> bombing(const std::string& id, int score = 3) {
    auto b = std::make_shared<BombingVO>();
    b->id = id;
    b->username = "writer" + id;
    b->rateScore = score;
    b->fromServer = true;
    b->imageMixed = "pics/" + id + ".png";
    b->image = "pics/" + id + "_paint.png";
    return b;
}

// The detail of the shipped art and its mediator on a hub; pictures come from a content folder in the
// temporary folder.
struct ShowBombingTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    std::shared_ptr<games::ShowBombingView> view;
    Notes sent;

    void SetUp() override {
        ASSERT_TRUE(testsupport::loadContentPackage("assets/blackbook"));
        // The flags are static and the rating test changes one, so they are reset here and again
        // in TearDown.
        AppConsts::restoreInitialFlags();
        auto sources = std::make_shared<platform::AssetSources>();
        sources->setContent(std::make_shared<platform::ContentFolderSource>(content(), t.loop()));
        t.runtime().provide(sources);
        for (const char* id : {"1", "2", "3"})
            picture(std::string("pics/") + id + ".png", 80, 48);
        picture("pics/4_paint.png", 30, 10);
        picture("images/wall_berlin_800.png", 80, 48);
        // The monitor captures this fixture, so TearDown must remove it before the fixture is
        // destroyed.
        platform::Facade::setMonitor(
            [this](const platform::Notification& n) { sent.push_back(describe(n)); });
    }
    void TearDown() override {
        platform::Facade::setMonitor(nullptr);
        // Removes the hub under its shared name, so the next start gets a new one without the old
        // mediator.
        platform::Facade::removeCore(kHub);
        AppConsts::restoreInitialFlags();
    }
    std::filesystem::path content() const { return t.tempDir() / "content"; }
    // The assertion ends this helper only, not the caller; a failed write is reported but set-up
    // goes on.
    void picture(const std::string& path, int w, int h) {
        std::filesystem::create_directories((content() / path).parent_path());
        std::string error;
        ASSERT_TRUE(
            platform::PngEncoder::save(platform::BitmapData(w, h, 0xFF3366CC), content() / path, error))
            << error;
    }
    // The system info is provided before the view is created, because the choice and placing of
    // buttons depend on the edition. Calling start twice in a test needs the old view and hub
    // removed in between.
    void start(platform::Edition edition = platform::Edition::Web) {
        t.runtime().provide(std::make_shared<platform::SystemInfo>(
            "Linux", platform::SystemInfo::versionTextFor(edition, "LNX")));
        auto hub = platform::Facade::getInstance(kHub);
        view = platform::create<games::ShowBombingView>();
        stage->addChild(view);
        hub->registerMediator(platform::create<games::ShowBombingMediator>(view));
    }
    // The index must lie within the list. The current bombing is set after the list, as one of its
    // own entries.
    std::shared_ptr<BombingPageVO> page(std::vector<std::shared_ptr<BombingVO>> list, std::size_t current,
                                        bool blackbook = false) {
        auto p = std::make_shared<BombingPageVO>();
        p->bombings = std::make_shared<BombingPageVO::Bombings>(std::move(list));
        p->setCurrentBombing((*p->bombings)[current]);
        p->isBlackbook = blackbook;
        return p;
    }
    void open(const std::shared_ptr<BombingPageVO>& p) {
        platform::Facade::find(kHub)->sendNotification(AppConsts::SHOW_BOMBING_DETAIL, p);
    }
    // Twenty steps of 50 ms make one second, in small steps so that work started by one step can
    // go on in the next.
    void settle() {
        for (int i = 0; i < 20; ++i)
            t.advance(50);
    }
    void click(const char* name) {
        const platform::Rectangle r = view->button(name)->getBounds(nullptr);
        stage->input().press(r.x + r.width / 2, r.y + r.height / 2);
        stage->input().release(r.x + r.width / 2, r.y + r.height / 2);
    }
    // Returns the lines collected so far and leaves the list empty for the next step.
    Notes take() { return std::exchange(sent, {}); }
    std::string userLine() const {
        return view->getChild<platform::MovieClip>("titleMc")
            ->getChild<platform::TextField>("userTxt")
            ->text();
    }
    // The order is that of the layer, oldest picture first. The pointers do not own the pictures
    // and are valid while the layer holds them, so tests fetch them again after each change.
    std::vector<BombingImage*> pictures() const {
        std::vector<BombingImage*> out;
        for (const auto& child : view->pictureLayer()->children())
            out.push_back(dynamic_cast<BombingImage*>(child.get()));
        return out;
    }
};

// The expected lines follow describe's name/type/body pattern: the sound has a type and no body,
// the wait box a message and no type.
const std::string kSound = "PLAY_GAME_SOUND/SND_BUTTON_CLICK/";
const std::string kWait = std::string("SHOW_INFO_MESSEAGE//") + games::T::LOAD_BOMBING_IMAGE;
const std::string kWaitOver = "HIDE_INFO_MESSEAGE//";

}  // namespace

TEST_F(ShowBombingTest, OpensOnThePagesCurrentBombingAndShowsItsPictureOnceLoaded) {
    start();
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(view->getChildIndex(view->pictureLayer().get()), 1);
    // Starting at index 1 of three gives a neighbour on both sides, so both arrows must show.
    const auto p = page({bombing("1"), bombing("2", 7), bombing("3")}, 1);
    open(p);
    EXPECT_TRUE(view->visible());
    EXPECT_EQ(view->bombing(), (*p->bombings)[1]);
    EXPECT_EQ(userLine(), "7     writer2");
    EXPECT_TRUE(view->button("prevBtn")->visible());
    EXPECT_TRUE(view->button("nextBtn")->visible());
    EXPECT_EQ(take(), (Notes{"SHOW_BOMBING_DETAIL//", kWait}));
    // The picture object is in the layer at once but hidden until its load ends, which is also
    // when the wait box goes.
    ASSERT_EQ(pictures().size(), 1U);
    EXPECT_FALSE(pictures()[0]->visible());

    settle();
    EXPECT_EQ(view->alpha(), 1);
    EXPECT_EQ(take(), Notes{kWaitOver});
    ASSERT_EQ(pictures().size(), 1U);
    EXPECT_TRUE(pictures()[0]->visible());
    EXPECT_NEAR(pictures()[0]->width(), 80, 1e-6) << "the composite at its own size";

    platform::Facade::find(kHub)->sendNotification(AppConsts::HIDE_BOMBING_DETAIL);
    settle();
    EXPECT_FALSE(view->visible());
}

TEST_F(ShowBombingTest, TheArrowsStepThroughThePageAndOnlyTheLastPictureStays) {
    start();
    const auto p = page({bombing("1"), bombing("2"), bombing("3")}, 0);
    open(p);
    EXPECT_FALSE(view->button("prevBtn")->visible());
    EXPECT_TRUE(view->button("nextBtn")->visible());
    settle();
    take();

    // Two clicks without settling between them move on before the picture of bombing 2 has been
    // waited for. Each click sends its own wait message, yet one picture must remain in the end.
    click("nextBtn");
    click("nextBtn");
    EXPECT_EQ(p->getCurrentBombing(), (*p->bombings)[2]);
    EXPECT_TRUE(view->button("prevBtn")->visible());
    EXPECT_FALSE(view->button("nextBtn")->visible());
    EXPECT_EQ(userLine(), "3     writer3");
    EXPECT_EQ(take(), (Notes{kSound, kWait, kSound, kWait}));
    settle();
    ASSERT_EQ(pictures().size(), 1U);
    EXPECT_TRUE(pictures()[0]->visible());

    click("prevBtn");
    EXPECT_EQ(p->getCurrentBombing(), (*p->bombings)[1]);

    // A page of one bombing has no neighbours, so neither arrow is shown.
    open(page({bombing("1")}, 0));
    EXPECT_FALSE(view->button("prevBtn")->visible());
    EXPECT_FALSE(view->button("nextBtn")->visible());
}

TEST_F(ShowBombingTest, APictureThatDoesNotLoadLeavesTheOneBeforeAndTheWaitBox) {
    start();
    // No file was written for id 9, so its load must fail.
    auto missing = bombing("9");
    const auto p = page({bombing("1"), missing}, 0);
    open(p);
    settle();
    take();
    click("nextBtn");
    settle();
    // The line that hides the wait box is absent. The failed picture stays in the layer, hidden
    // above the one before.
    EXPECT_EQ(take(), (Notes{kSound, kWait}));
    ASSERT_EQ(pictures().size(), 2U);
    EXPECT_TRUE(pictures()[0]->visible());
    EXPECT_FALSE(pictures()[1]->visible());
}

TEST_F(ShowBombingTest, RatingFollowsThePageTheRecordAndTheLogin) {
    start();
    auto rated = bombing("1");
    // A record that already has a rating disables the button and dims it to half.
    rated->hasRating = true;
    const auto p = page({rated, bombing("2")}, 0);
    open(p);
    const auto rate = view->button("rateBtn");
    EXPECT_FALSE(rate->enabled());
    EXPECT_EQ(rate->alpha(), 0.5);
    take();
    click("rateBtn");
    EXPECT_TRUE(take().empty()) << "a disabled button does nothing, not even the sound";

    click("nextBtn");
    EXPECT_TRUE(rate->enabled());
    EXPECT_EQ(rate->alpha(), 1);
    take();
    click("rateBtn");
    // Without a login the click brings a message and no rating, and the button keeps its full
    // alpha.
    EXPECT_EQ(take(), (Notes{kSound, std::string("SHOW_INFO_MESSEAGE//") +
                                         games::T::BOBMING_RATE_ONLY_REGISTERED_USER}));
    EXPECT_EQ(rate->alpha(), 1);

    AppConsts::isLoggedIn = true;
    click("rateBtn");
    // After a login the click dims the button at once but leaves it enabled, so the second click
    // sends a second RATE_BOMBING.
    EXPECT_EQ(rate->alpha(), 0.5);
    EXPECT_TRUE(rate->enabled());
    click("rateBtn");
    EXPECT_EQ(take(), (Notes{kSound, "RATE_BOMBING//2", kSound, "RATE_BOMBING//2"}));
    EXPECT_EQ(userLine(), "3     writer2") << "the score changes only with the server's answer";

    // The answer carries a score but no name, and the line still reads writer2: the score is taken
    // over, not the whole record.
    auto answer = std::make_shared<BombingVO>();
    answer->rateScore = 4;
    platform::Facade::find(kHub)->sendNotification(AppConsts::RATE_BOMBING_SUCCESS, answer);
    EXPECT_EQ(userLine(), "4     writer2");

    // A blackbook page rates nothing, whatever its records say.
    open(page({bombing("1"), bombing("2")}, 0, true));
    // Neither record has a rating, so it is the page's blackbook flag that disables the button,
    // also after stepping on.
    EXPECT_FALSE(rate->enabled());
    click("nextBtn");
    EXPECT_FALSE(rate->enabled());
    EXPECT_EQ(rate->alpha(), 0.5);
}

TEST_F(ShowBombingTest, PlayAndShareActOnTheBombingShown) {
    start();
    auto local = bombing("2");
    local->fromServer = false;
    open(page({bombing("1"), local}, 0));
    take();
    click("playBtn");
    click("shareBtn");
    click("fbBtn");
    // Both buttons send the same notification and differ in its type: "true" from shareBtn, empty
    // from fbBtn.
    EXPECT_EQ(take(), (Notes{kSound, "SHOW_BOMBING//1", kSound, "share/true/1", kSound, "share//1"}));
    click("nextBtn");
    take();
    click("shareBtn");
    click("fbBtn");
    const std::string onlineOnly = std::string("SHOW_INFO_MESSEAGE//") + games::T::BOBMING_SHARE_ONLY_ONLINE;
    // The second bombing is not from the server, so both buttons give the message instead of
    // sharing.
    EXPECT_EQ(take(), (Notes{kSound, onlineOnly, kSound, onlineOnly}));
}

TEST_F(ShowBombingTest, OnIOSOnlyTheSocialShareIsThere) {
    start();
    // The positions in the Web edition serve as the base for the shift of 35 expected on iOS,
    // where shareBtn is hidden.
    const double playX = view->button("playBtn")->x(), fbX = view->button("fbBtn")->x();
    stage->removeChild(view);
    platform::Facade::removeCore(kHub);
    start(platform::Edition::IOS);
    EXPECT_FALSE(view->button("shareBtn")->visible());
    EXPECT_EQ(view->button("playBtn")->x(), playX + 35);
    EXPECT_EQ(view->button("fbBtn")->x(), fbX + 35);
    EXPECT_TRUE(view->button("rateBtn")->visible());
}

TEST_F(ShowBombingTest, ABombingOnAStandInSpotShowsItsPaintLayerInTheLocalSpotPicture) {
    start();
    auto stranger = bombing("4");
    stranger->alternativeSpotId = "wall_berlin";
    stranger->imagePosition = platform::Rectangle{10, 20, 60, 30};
    // The composite points to a file that does not exist, so a visible picture must have come from
    // the two layers.
    stranger->imageMixed = "pics/none.png";
    open(page({stranger}, 0));
    settle();
    ASSERT_EQ(pictures().size(), 1U);
    BombingImage& image = *pictures()[0];
    EXPECT_TRUE(image.visible());
    // Background first, paint above it. The 30 x 10 paint file is stretched to the 60 x 30 of
    // imagePosition and placed at (10, 20), in the coordinates of the 80 x 48 spot picture.
    ASSERT_EQ(image.numChildren(), 2);
    auto background = std::dynamic_pointer_cast<corelib::ImageLoader>(image.getChildAt(0));
    auto paint = std::dynamic_pointer_cast<corelib::ImageLoader>(image.getChildAt(1));
    ASSERT_TRUE(background && paint);
    ASSERT_TRUE(background->getContent());
    EXPECT_NEAR(background->width(), 80, 1e-6);
    EXPECT_EQ(paint->x(), 10);
    EXPECT_EQ(paint->y(), 20);
    EXPECT_NEAR(paint->width(), 60, 1e-6);
    EXPECT_NEAR(paint->height(), 30, 1e-6);
}

TEST_F(ShowBombingTest, TheDetailAsDrawn) {
    // Fonts are provided before the view is built, as this test compares the drawn text as well.
    t.runtime().provide(testsupport::sharedTestFonts());
    start();
    open(page({bombing("1"), bombing("2", 12), bombing("3")}, 1));
    settle();
    platform::BitmapData shot(800, 480);
    // Draws the view alone, without the stage, so its own matrix is passed in to keep its place
    // and scale in the 800 x 480 image.
    platform::CpuRenderer::draw(shot, *view, {view->localMatrix()});
    EXPECT_TRUE(testsupport::matchesGolden(shot, "games/view/blackbook/showbombing", "detail"));
}
