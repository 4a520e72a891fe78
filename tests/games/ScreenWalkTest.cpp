#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "coreLib/baseClasses/View.h"
#include "games/Launcher.h"
#include "games/MainWeb.h"
#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/view/applicationBar/ApplicationBarView.h"
#include "games/view/blackbook/BlackbookView.h"
#include "games/view/blackbook/showbombing/ShowBombingView.h"
#include "games/view/info/InfoView.h"
#include "games/view/insertName/InsertNameView.h"
#include "games/view/login/LoginView.h"
#include "games/view/paint/CanvasView.h"
#include "games/view/paint/PaintView.h"
#include "games/view/sound/SoundView.h"
#include "games/view/spotMenu/SpotMenuView.h"
#include "games/view/startMenu/StartMenuView.h"
#include "games/view/video/VideoPlayerView.h"
#include "games/view/welcome/WelcomeView.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/ContentFolderSource.h"
#include "platform/assets/HttpAssetSource.h"
#include "platform/display/HitTester.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/mvc/Facade.h"
#include "platform/system/Settings.h"
#include "platform/system/SystemInfo.h"
#include "platform/text/TextField.h"
#include "tests/support/CommunityTestServer.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/HttpTestClient.h"
#include "tests/support/MemorySecretStore.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using platform::DisplayObject;
using platform::Point;

namespace {

constexpr const char* kWriter = "writer";
constexpr const char* kPassword = "secret1";
constexpr int kGrid = 7;

std::string pathOf(const DisplayObject& o) {
    std::string path = o.name();
    for (const DisplayObject* p = o.parent(); p; p = p->parent())
        path = p->name() + "." + path;
    return path;
}

bool within(const DisplayObject* inner, const DisplayObject& outer) {
    for (; inner; inner = inner->parent())
        if (inner == &outer) return true;
    return false;
}

Point localOf(const DisplayObject& o, const Point& global) {
    return o.concatenatedMatrix().inverted().transform(global);
}

// Whether the point passes the object's own scroll rectangle and mask, as the renderer and the hit
// test cut by them.
bool insideClips(const DisplayObject& o, const Point& global) {
    if (o.scrollRect() && !o.scrollRect()->contains(localOf(o, global).x, localOf(o, global).y)) return false;
    if (const auto& mask = o.mask()) {
        const Point inParent = mask->parent() ? localOf(*mask->parent(), global) : global;
        if (!platform::HitTester::hitsFromParent(*mask, inParent, global)) return false;
    }
    return true;
}

// Whether the object shows anything at the point: it draws there, and it and every ancestor are
// visible, not transparent and not cut off there.
bool showsAt(const DisplayObject& o, const Point& global) {
    for (const DisplayObject* a = &o; a; a = a->parent())
        if (!a->visible() || a->alpha() == 0 || a->isMask() || !insideClips(*a, global)) return false;
    return platform::HitTester::hits(o, global);
}

// The object drawn topmost at the point (a leaf, or a container whose own drawing lies there).
const DisplayObject* topmostAt(const DisplayObject& o, const Point& global) {
    if (!o.visible() || o.alpha() == 0 || o.isMask() || !insideClips(o, global)) return nullptr;
    const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&o);
    if (container && container->hitTestChildren()) {
        const auto& kids = container->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (const DisplayObject* top = topmostAt(**it, global)) return top;
    }
    return o.hitTestContent(localOf(o, global)) ? &o : nullptr;
}

// What a writer can press: buttons, clips in button mode, input fields, and objects listening to the
// pointer that are no screen-wide surface (a canvas or a screen that takes a tap anywhere). Text
// fields other than input fields listen for their links only.
bool isControl(const DisplayObject& o) {
    if (!o.isInteractive() || !o.mouseEnabled()) return false;
    for (const DisplayObject* p = o.parent(); p; p = p->parent())
        if (const auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(p);
            c && !c->mouseChildren())
            return false;
    if (dynamic_cast<const platform::SimpleButton*>(&o)) return true;
    if (const auto* sprite = dynamic_cast<const platform::Sprite*>(&o); sprite && sprite->buttonMode())
        return true;
    if (dynamic_cast<const platform::TextField*>(&o)) return o.acceptsFocus();
    const bool screen = o.parent() && o.parent()->name() == "mainLayer";
    if (screen || dynamic_cast<const games::CanvasView*>(&o)) return false;
    return o.hasEventListener(platform::MouseEvent::CLICK) ||
           o.hasEventListener(platform::MouseEvent::MOUSE_DOWN) ||
           o.hasEventListener(platform::MouseEvent::MOUSE_UP);
}

// A control shown but at no opacity: it would take presses nobody sees it take.
bool unseen(const DisplayObject& o) {
    for (const DisplayObject* a = &o; a; a = a->parent())
        if (a->alpha() == 0) return true;
    return false;
}

// The view a part belongs to: its nearest ancestor that is a view.
const DisplayObject* viewOf(const DisplayObject* o) {
    for (; o; o = o->parent())
        if (dynamic_cast<const corelib::View*>(o)) return o;
    return nullptr;
}

void collect(const DisplayObject& o, std::vector<const DisplayObject*>& out,
             const std::function<bool(const DisplayObject&)>& pick) {
    if (!o.visible()) return;
    if (pick(o)) out.push_back(&o);
    if (const auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&o))
        for (const auto& child : c->children())
            collect(*child, out, pick);
}

// The whole game on a stage of one size, with music, talking to the community server on 127.0.0.1,
// where the setting server.address moves the shipped configuration's addresses.
class Game {
public:
    Game(testsupport::CommunityTestServer& server, int width, int height,
         std::map<std::string, std::string> params = {{"sound", "true"}})
        : stage_(std::make_shared<platform::Stage>(width, height)), host_(t_.runtime(), stage_) {
        AppConsts::restoreInitialFlags();
        http_ = std::make_unique<testsupport::HttpTestClient>(t_);
        t_.runtime().provide<platform::HttpClient>(http_->shared());
        t_.runtime().provide(testsupport::sharedTestFonts());
        t_.runtime().provide(std::make_shared<platform::SystemInfo>("Linux", "LNX 0,1,0,0"));
        t_.runtime().provide<platform::SecretStore>(std::make_shared<testsupport::MemorySecretStore>());
        auto settings = std::make_shared<platform::Settings>();
        settings->set(games::ConfigProxy::SERVER_ADDRESS_SETTING, server.url());
        t_.runtime().provide(settings);
        auto sources = std::make_shared<platform::AssetSources>();
        sources->setContent(
            std::make_shared<platform::ContentFolderSource>(testsupport::contentDir(), t_.loop()));
        sources->setRemote(std::make_shared<platform::HttpAssetSource>(http_->shared(), t_.loop()));
        t_.runtime().provide(sources);
        EXPECT_TRUE(testsupport::loadContentPackage("boot"));
        platform::Facade::setMonitor([this](const platform::Notification& n) { sent_.push_back(n.name()); });
        app_ = games::Launcher::launch(
            platform::Edition::Web,
            platform::StartInfo("http://localhost/murovant/", std::move(params), platform::Edition::Web),
            *stage_);
        wait(6000);
    }
    ~Game() {
        platform::Facade::setMonitor(nullptr);
        platform::Facade::removeCore(AppConsts::APP_NAME);
        AppConsts::restoreInitialFlags();
    }

    platform::Stage& stage() { return *stage_; }
    platform::HeadlessHost& host() { return host_; }
    platform::Facade& hub() { return *platform::Facade::find(AppConsts::APP_NAME); }
    void send(const std::string& name, std::any body = {}, const std::string& type = "") {
        hub().sendNotification(name, std::move(body), type);
    }
    std::shared_ptr<games::ConfigProxy> config() {
        return hub().retrieveProxy<games::ConfigProxy>(AppConsts::CONFIG_PROXY);
    }
    template <class V>
    std::shared_ptr<V> screen() const {
        for (const auto& child : app_->getMainSprite()->children())
            if (auto found = std::dynamic_pointer_cast<V>(child)) return found;
        return nullptr;
    }
    std::size_t count(const std::string& name) const {
        return static_cast<std::size_t>(std::count(sent_.begin(), sent_.end(), name));
    }
    // Moves the clock on while the network answers, until the notification has been sent more often
    // than `before` times.
    bool waitFor(const std::string& name, std::size_t before) {
        for (int round = 0; round < 3000; ++round) {
            if (count(name) > before) return true;
            t_.advance(10);
            http_->client().waitForActivity(5);
        }
        return false;
    }
    void wait(double ms) {
        for (double done = 0; done < ms; done += 20) {
            t_.advance(20);
            http_->client().waitForActivity(0);
        }
    }
    void click(const DisplayObject& o) {
        const platform::Rectangle r = o.getBounds(nullptr);
        host_.click(r.x + r.width / 2, r.y + r.height / 2);
    }
    void openSpot(bool hardcore) {
        send(AppConsts::OPEN_CAREER, nlohmann::json{{"hardcore", hardcore}});
        wait(1500);
        config()->setSpot(config()->getSpotBySpotId("wall_berlin"));
        const std::size_t painted = count(AppConsts::START_PAINT);
        send(AppConsts::PREPARE_PAINT);
        EXPECT_TRUE(waitFor(AppConsts::START_PAINT, painted));
        wait(2000);
    }

    // The controls of the screens shown in front that a click can't reach where they show (covered by
    // something that takes the press, or off the stage), and the parts that must stay in sight but lie
    // under another screen's drawing; one line each.
    std::vector<std::string> blocked(const std::vector<const DisplayObject*>& front,
                                     const std::vector<std::string>& inSight = {}) const {
        std::vector<std::string> found;
        std::vector<const DisplayObject*> controls, parts;
        for (const DisplayObject* s : front) {
            collect(*s, controls, isControl);
            collect(*s, parts, [&inSight](const DisplayObject& o) {
                return std::find(inSight.begin(), inSight.end(), o.name()) != inSight.end();
            });
        }
        EXPECT_FALSE(controls.empty());
        EXPECT_EQ(parts.size(), inSight.size()) << "a part to keep in sight is not shown";
        const auto sample = [this](const DisplayObject& o,
                                   const std::function<std::string(const Point&)>& test) {
            const platform::Rectangle r = o.getBounds(nullptr);
            for (int i = 0; i < kGrid; ++i)
                for (int j = 0; j < kGrid; ++j) {
                    const Point p{r.x + r.width * (i + 0.5) / kGrid, r.y + r.height * (j + 0.5) / kGrid};
                    if (!showsAt(o, p)) continue;
                    if (p.x < 0 || p.y < 0 || p.x >= stage_->stageWidth() || p.y >= stage_->stageHeight())
                        return pathOf(o) + " lies off the stage";
                    if (const std::string why = test(p); !why.empty()) return why;
                }
            return std::string();
        };
        for (const DisplayObject* c : controls) {
            if (unseen(*c)) {
                found.push_back(pathOf(*c) + " takes presses at opacity 0");
                continue;
            }
            const std::string why = sample(*c, [&](const Point& p) -> std::string {
                const DisplayObject* target = platform::HitTester::pick(*stage_, p);
                if (within(target, *c)) return "";
                // A control drawn on another of its own view (a panel's close button on its header).
                if (target && isControl(*target) && viewOf(target) == viewOf(c)) return "";
                return pathOf(*c) + " is covered by " + (target ? pathOf(*target) : "nothing that takes it");
            });
            if (!why.empty()) found.push_back(why);
        }
        for (const DisplayObject* part : parts) {
            const std::string why = sample(*part, [&](const Point& p) -> std::string {
                const DisplayObject* top = topmostAt(*stage_, p);
                if (within(top, *part)) return "";
                return pathOf(*part) + " lies under " + (top ? pathOf(*top) : "nothing");
            });
            if (!why.empty()) found.push_back(why);
        }
        return found;
    }
    // With MUROVANT_SCREENSHOTS naming a folder, the stage as a player sees it goes there, so the
    // walk's screens can be looked at.
    void screenshot(const std::string& state) {
        const char* folder = std::getenv("MUROVANT_SCREENSHOTS");
        if (!folder) return;
        std::string file = state;
        std::replace(file.begin(), file.end(), ' ', '_');
        file +=
            "_" + std::to_string(stage_->stageWidth()) + "x" + std::to_string(stage_->stageHeight()) + ".png";
        std::string error;
        EXPECT_TRUE(host_.screenshot(std::filesystem::path(folder) / file, error)) << error;
    }
    // The screens in front, with the top bar and the music bar over every one of them.
    std::vector<const DisplayObject*> withBars(std::vector<const DisplayObject*> screens) const {
        screens.push_back(screen<games::ApplicationBarView>().get());
        screens.push_back(screen<games::SoundView>().get());
        return screens;
    }

private:
    testsupport::TestRuntime t_;
    std::unique_ptr<testsupport::HttpTestClient> http_;
    std::shared_ptr<platform::Stage> stage_;
    platform::HeadlessHost host_;
    std::shared_ptr<games::MainWeb> app_;
    std::vector<std::string> sent_;
};

std::string lines(const std::vector<std::string>& found) {
    std::ostringstream out;
    for (const auto& line : found)
        out << "\n  " << line;
    return out.str();
}

struct ScreenWalkTest : ::testing::Test {
    testsupport::CommunityTestServer server;

    void SetUp() override {
        ASSERT_TRUE(server.start());
        server.addUser(kWriter, kPassword);
        for (int i = 0; i < 12; ++i) {
            testsupport::CommunityTestServer::SeedBombing bombing;
            bombing.owner = kWriter;
            bombing.published = i % 2 == 0;
            server.addBombing(bombing);
        }
    }
};

}  // namespace

// Every control of every screen can be pressed where it shows, and what a screen must show stays in
// sight, at the design size and on larger stages taller (4:3) and wider (16:9) than it.
TEST_F(ScreenWalkTest, EveryControlOfEveryScreenTakesItsClicksAtEveryStageSize) {
    const struct {
        int width, height;
    } sizes[] = {{800, 480}, {1024, 768}, {1280, 768}, {1920, 1080}, {3840, 2160}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        Game game(server, size.width, size.height);
        const auto check = [&game](const char* state, std::vector<const DisplayObject*> front,
                                   const std::vector<std::string>& inSight = {}) {
            game.screenshot(state);
            const auto found = game.blocked(game.withBars(std::move(front)), inSight);
            EXPECT_TRUE(found.empty()) << state << ":" << lines(found);
        };
        const auto startMenu = game.screen<games::StartMenuView>().get();
        ASSERT_EQ(game.count(AppConsts::OPEN_MAIN_MENU), 1u);
        check("the main menu", {startMenu}, {"usernameTxt"});

        game.send(AppConsts::LOGIN, nlohmann::json{{"username", kWriter}, {"password", kPassword}});
        ASSERT_TRUE(game.waitFor(AppConsts::LOGIN_SUCCESS, 0));
        // The confirmation box goes after two seconds.
        game.wait(4000);
        check("the main menu of a writer who logged in", {startMenu}, {"usernameTxt"});

        game.send(AppConsts::OPEN_CAREER, nlohmann::json{{"hardcore", false}});
        game.wait(1500);
        check("the spot menu", {game.screen<games::SpotMenuView>().get()});

        const auto paint = game.screen<games::PaintView>().get();
        game.openSpot(false);
        check("the paint screen", {paint});
        game.send(AppConsts::OPEN_BRUSH_MENU);
        game.wait(1000);
        check("the paint screen with the brush panel", {paint});
        const auto toolbar =
            std::dynamic_pointer_cast<platform::DisplayObjectContainer>(paint->getChildByName("overlayMenu"));
        ASSERT_TRUE(toolbar);
        game.click(*toolbar->getChildByName("saveBtn2"));
        check("the paint screen with the save menu", {paint});
        game.click(*toolbar->getChildByName("saveBtn2"));

        game.send(AppConsts::ON_ACTION_START);
        game.wait(1000);
        check("the replay after painting", {game.screen<games::VideoPlayerView>().get()});
        game.send(AppConsts::BACK_BUTTON_CLICK);
        game.wait(2000);

        game.send(AppConsts::OPEN_SPOT_MENU);
        game.wait(1000);
        game.openSpot(true);
        check("the hardcore paint screen with the brush panel", {paint}, {"timeDisplay"});

        game.send(AppConsts::OPEN_MAIN_MENU);
        game.wait(1500);
        game.send(AppConsts::OPEN_BLACKBOOK);
        ASSERT_TRUE(game.waitFor(AppConsts::BLACKBOOK_LOADED, 0));
        game.wait(1500);
        const auto galleries = game.screen<games::BlackbookView>().get();
        check("the blackbook", {galleries}, {"titleMc", "pageTxt"});

        const auto cells = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
            galleries->getChildByName("container"));
        ASSERT_TRUE(cells && cells->numChildren() > 0);
        // The detail's wait box goes when the picture has come over the network.
        const std::size_t hidden = game.count(AppConsts::HIDE_INFO_MESSEAGE);
        game.click(*cells->getChildAt(0));
        ASSERT_TRUE(game.waitFor(AppConsts::HIDE_INFO_MESSEAGE, hidden));
        game.wait(1000);
        check("the bombing detail", {game.screen<games::ShowBombingView>().get()}, {"userTxt"});
        game.send(AppConsts::BACK_BUTTON_CLICK);
        game.wait(1000);

        game.send(AppConsts::OPEN_HALL_OF_FAME, {}, AppConsts::GALLERY_LATEST);
        ASSERT_TRUE(game.waitFor(AppConsts::HALL_OF_FAME_LOADED, 0));
        game.wait(1500);
        check("the hall of fame", {galleries}, {"titleMc", "pageTxt"});

        game.send(AppConsts::SHOW_INFO_MESSEAGE,
                  std::make_shared<games::InfoMessageVO>("<h1>Sure?</h1>", true, false, true, true));
        game.wait(1000);
        // The box takes every press around it: only its own buttons count.
        const auto box = game.screen<games::InfoView>().get();
        const auto boxFound = game.blocked({box});
        EXPECT_TRUE(boxFound.empty()) << "the message box:" << lines(boxFound);
        game.send(AppConsts::HIDE_INFO_MESSEAGE);
        game.wait(1000);

        game.send(AppConsts::LOGOUT);
        game.wait(1500);
        const auto welcome = game.screen<games::WelcomeView>();
        check("the welcome screen", {welcome.get()});
        const auto login = game.screen<games::LoginView>();
        game.click(*welcome->getChildByName("loginBtn"));
        game.wait(1000);
        check("the login dialog", {login.get()});
        game.click(*login->registerTab());
        game.wait(1000);
        check("the registration dialog", {login.get()});
        game.click(*login->getChildByName("closeBtn"));
        game.wait(1000);
        game.send(AppConsts::CLOSE_WELCOME);

        const auto nameBox = game.screen<games::InsertNameView>();
        nameBox->show();
        game.wait(1000);
        const auto nameFound = game.blocked({nameBox.get()});
        EXPECT_TRUE(nameFound.empty()) << "the name entry:" << lines(nameFound);
    }
}

// A guest typing a name over the paint screen: the letters go into the name, none of them undoes or
// zooms the painting beneath the box.
TEST_F(ScreenWalkTest, KeysTypedAtTheNameBoxGoIntoTheName) {
    Game game(server, 800, 480, {{"mode", "MODE_NO_LOGIN"}});
    // The welcome message of the no-login mode closes on a click.
    game.host().click(400, 240);
    game.wait(1000);
    game.openSpot(false);
    game.send(AppConsts::SAVE_CURRENT_IMAGE_PREPARE, {}, AppConsts::SAVE_TYPE_ONLINE);
    game.wait(500);
    const auto box = game.screen<games::InsertNameView>();
    ASSERT_TRUE(box->visible());
    const std::size_t undos = game.count(AppConsts::UNDO), zooms = game.count(AppConsts::ZOOM_ROTATE);
    for (const char* letter : {"U", "Z"}) {
        game.host().key(letter, true);
        game.host().type(std::string(1, static_cast<char>(letter[0] - 'A' + 'a')));
        game.host().key(letter, false);
    }
    EXPECT_EQ(box->usernameTxt()->text(), "uz");
    EXPECT_EQ(game.count(AppConsts::UNDO), undos);
    EXPECT_EQ(game.count(AppConsts::ZOOM_ROTATE), zooms);
}
