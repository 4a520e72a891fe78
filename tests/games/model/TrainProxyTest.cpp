/*
 * Follows a LOAD_TRAINS notification through the command and the train model to the pad and scene
 * clips of the configured trains. Each test gets a content folder with three small packages and a
 * configuration that names them. request() sends the notification and finish() turns the loop so
 * that the loads can complete; checks between the two see the queue, checks after them the
 * outcome. The monitor keeps the answers in sent, whose order is the main thing compared.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/controller/assetloading/LoadTrainsCommand.h"
#include "games/model/ConfigProxy.h"
#include "games/model/TrainProxy.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/model/vo/TrainVO.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/ContentFolderSource.h"
#include "platform/core/Create.h"
#include "platform/display/MovieClip.h"
#include "platform/mvc/Facade.h"
#include "platform/xml/XmlDocument.h"
#include "tests/support/PackageBytes.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using Ids = std::vector<std::string>;

namespace {

constexpr const char* kHub = "TrainProxyTest";

// Three train packages in a content folder of the test's own: "a" with two names that hold "_pad"
// (the last wins) and a scene "shared" that "b" defines again with another value, "b" whose pad holds
// "_pad" in the middle of its name, and "c" with one scene.
struct TrainProxyTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Facade> hub = platform::Facade::getInstance(kHub);
    // Both models are created after t, as members are built in declaration order, and join the hub
    // in SetUp() once the configuration has its data.
    std::shared_ptr<games::ConfigProxy> config = platform::create<games::ConfigProxy>();
    std::shared_ptr<games::TrainProxy> trains = platform::create<games::TrainProxy>();
    std::vector<platform::Notification> sent;

    void SetUp() override {
        const auto content = t.tempDir() / "content";
        // Of the two names with "_pad", a_pad comes later and becomes the pad. x_pad_y does not
        // become a scene either, so this train ends with the scenes a_1 and shared.
        writePackage(content / "trains/a.mvp", {"a_1", "x_pad_y", "shared", "a_pad"}, 0.5);
        // The value differs from the 0.5 of the first package, so a test can tell which definition
        // of "shared" a clip was made from.
        writePackage(content / "trains/b.mvp", {"b_pad_middle", "shared", "b_1"}, 0.9);
        writePackage(content / "trains/c.mvp", {"c_1", "c_pad"}, 1);
        auto sources = std::make_shared<platform::AssetSources>();
        sources->setContent(std::make_shared<platform::ContentFolderSource>(content, t.loop()));
        t.runtime().provide(sources);

        // The version given here ends up in the package addresses as "?v=2".
        config->setStartInfo(
            platform::StartInfo("app:/murovant", {{"version", "2"}}, platform::Edition::Web));
        config->setData(platform::XmlDocument::parse(
            R"(<data><environments><environment host="default"><xmlPath>x</xmlPath></environment></environments>
               <trains><train id="a" url="trains/a.mvp" weight="3"/><train id="b" url="trains/b.mvp"/>
               <train id="c" url="trains/c.mvp"/></trains></data>)"));
        hub->registerProxy(config);
        hub->registerProxy(trains);
        hub->registerCommand<games::LoadTrainsCommand>(AppConsts::LOAD_TRAINS);
        // The requests themselves are left out, so sent holds only what they bring about.
        platform::Facade::setMonitor([this](const platform::Notification& n) {
            if (n.name() != AppConsts::LOAD_TRAINS) sent.push_back(n);
        });
    }
    // The monitor captures this fixture and has to be removed before the fixture is destroyed.
    void TearDown() override {
        platform::Facade::setMonitor(nullptr);
        platform::Facade::removeCore(kHub);
    }
    // Writes a package whose manifest lists the names in the given order, which decides the pad
    // and the order of the scenes, and gives each symbol the same smallScale. The names c_1 and
    // c_pad with 1 become two exports, each with the value 1.000000. Names go into the JSON
    // unescaped, so they must hold no quotes or backslashes.
    static void writePackage(const std::filesystem::path& file, const std::vector<std::string>& names,
                             double smallScale) {
        std::string exports, symbols;
        for (const auto& name : names) {
            exports += (exports.empty() ? "\"" : ", \"") + name + "\"";
            symbols += (symbols.empty() ? "\"" : ", \"") + name +
                       "\": {\"properties\": {\"smallScale\": " + std::to_string(smallScale) + "}}";
        }
        testsupport::writeFile(file,
                               testsupport::packageBytes(R"({"package": "assets", "exports": [)" + exports +
                                                         R"(], "symbols": {)" + symbols + "}}"));
    }
    // Takes any body, so that a test can also send none or one of the wrong type. The follow-up
    // travels as the notification's type.
    void request(std::any ids, const std::string& followUp = "") {
        hub->sendNotification(std::string(AppConsts::LOAD_TRAINS), std::move(ids), followUp);
    }
    // A fixed number of turns, not a wait for an answer: a load that needed more would show up as
    // missing notifications.
    void finish() {
        for (int turn = 0; turn < 20; ++turn)
            t.loop().turn();
    }
    // Progress updates are left out because they arrive per package and would blur the order of
    // the answers.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& n : sent)
            if (n.name() != AppConsts::UPDATE_TRAINS_LOAD_PROGRESS) out.push_back(n.name());
        return out;
    }
    // front() needs a non-empty list, so the id has to be one from the configuration.
    std::shared_ptr<games::TrainVO> train(const std::string& id) const {
        return config->getTrains({id}).front();
    }
    static std::vector<std::string> classNames(const games::TrainVO::Clips& clips) {
        std::vector<std::string> out;
        for (const auto& clip : clips)
            out.push_back(clip->className());
        return out;
    }
};

}  // namespace

TEST_F(TrainProxyTest, AnEmptyRequestLoadsEveryTrainAndMakesItsPadAndScenesOnce) {
    request(Ids{}, "START_PAINT");
    // Read before the loop turns, while the three packages are still queued and nothing has been
    // answered.
    const auto items = trains->loader()->items();
    ASSERT_EQ(items.size(), 3u);
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string id(1, char('a' + i));
        EXPECT_EQ(items[i].address, "trains/" + id + ".mvp?v=2");
        EXPECT_EQ(items[i].id, id);
        EXPECT_EQ(items[i].weight, 10);  // the configured weight does not count
    }
    EXPECT_EQ(trains->loader()->name(), "TrainLoader");
    EXPECT_TRUE(names().empty());
    finish();

    EXPECT_EQ(names(), (std::vector<std::string>{"HIDE_INFO_MESSEAGE", "TRAINS_LOADED", "START_PAINT"}));
    std::vector<double> progress;
    for (const auto& n : sent)
        if (n.name() == AppConsts::UPDATE_TRAINS_LOAD_PROGRESS) progress.push_back(*n.bodyAs<double>());
    // One update per package, the last of them at 1 for the whole load.
    EXPECT_EQ(progress.size(), 3u);
    EXPECT_DOUBLE_EQ(progress.back(), 1);

    const auto a = train("a"), b = train("b"), c = train("c");
    for (const auto& loaded : {a, b, c})
        EXPECT_TRUE(loaded->isLoaded());
    EXPECT_EQ(a->getTrainPad()->className(), "assets::a_pad");
    EXPECT_EQ(classNames(a->getMovies()), (std::vector<std::string>{"assets::a_1", "assets::shared"}));
    EXPECT_EQ(b->getTrainPad()->className(), "assets::b_pad_middle");
    EXPECT_EQ(classNames(b->getMovies()), (std::vector<std::string>{"assets::shared", "assets::b_1"}));
    EXPECT_EQ(c->getTrainPad()->className(), "assets::c_pad");
    // A scene both packages define: an instance each, both of the definition loaded first.
    const auto& ofA = a->getMovies()[1];
    const auto& ofB = b->getMovies()[0];
    EXPECT_NE(ofA, ofB);
    EXPECT_EQ(ofA->numberProperty("smallScale"), 0.5);
    // The package of "b" was written with 0.9, but "a" was loaded first and its 0.5 applies to
    // both.
    EXPECT_EQ(ofB->numberProperty("smallScale"), 0.5);

    // Loaded once: a second request loads nothing and answers at once, the clips stay.
    const auto pad = a->getTrainPad();
    sent.clear();
    request(std::any(), "");
    // Without a type the follow-up is TRAINS_LOADED itself, which is why that name comes twice.
    EXPECT_EQ(names(), (std::vector<std::string>{"HIDE_INFO_MESSEAGE", "TRAINS_LOADED", "TRAINS_LOADED"}));
    // Compares pointers: the pad is the same clip as before, not an equal one made anew.
    EXPECT_EQ(a->getTrainPad(), pad);
    EXPECT_EQ(a->getMovies().size(), 2u);
}

TEST_F(TrainProxyTest, RequestsThatNeedNothingAnswerAtOnceInOrder) {
    request(Ids{"c"}, "x");
    finish();
    const struct {
        const char* name;
        std::any ids;
        std::string type;
        std::vector<std::string> sent;
    } cases[] = {
        {"loaded already", Ids{"c"}, "SHOW_BOMBING", {"HIDE_INFO_MESSEAGE", "TRAINS_LOADED", "SHOW_BOMBING"}},
        {"no such train", Ids{"zzz"}, "START_PAINT", {"HIDE_INFO_MESSEAGE", "TRAINS_LOADED", "START_PAINT"}},
        {"no type", Ids{"c"}, "", {"HIDE_INFO_MESSEAGE", "TRAINS_LOADED", "TRAINS_LOADED"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        request(c.ids, c.type);
        // There is no finish() in this loop, so the answers must already have been sent when
        // request() returns.
        EXPECT_EQ(names(), c.sent);
    }
    // An unknown id is not taken for an empty list, which would have asked for the trains not
    // loaded yet.
    EXPECT_FALSE(train("a")->isLoaded());
    // A body that is not a list counts as none: every train not loaded yet.
    sent.clear();
    request(std::string("a"), "START_PAINT");
    // "c" is loaded already, which leaves "a" and "b".
    EXPECT_EQ(trains->loader()->items().size(), 2u);
}

TEST_F(TrainProxyTest, OverlappingRequestsAreEachServedAndShareTheirPackages) {
    request(Ids{"a"}, "START_PAINT");
    request(Ids{"a", "b"}, "SHOW_BOMBING");
    EXPECT_EQ(trains->loader()->items().size(), 2u);  // "a" is asked for once
    finish();
    // Each request gets its own complete set of answers, in the order of the requests, although
    // they share the package of "a".
    EXPECT_EQ(names(), (std::vector<std::string>{"HIDE_INFO_MESSEAGE", "TRAINS_LOADED", "START_PAINT",
                                                 "HIDE_INFO_MESSEAGE", "TRAINS_LOADED", "SHOW_BOMBING"}));
    EXPECT_TRUE(train("a")->isLoaded());
    EXPECT_TRUE(train("b")->isLoaded());
    EXPECT_FALSE(train("c")->isLoaded());
}

TEST_F(TrainProxyTest, AFailedPackageGetsAMessageInsteadOfTheFollowUpAndLoadsOnTheNextRequest) {
    const auto file = t.tempDir() / "content/trains/b.mvp";
    const std::string bytes = testsupport::readFile(file);
    std::filesystem::remove(file);
    request(Ids{"a", "b"}, "START_PAINT");
    finish();
    // TRAINS_LOADED goes out even though "b" failed; only the follow-up START_PAINT is replaced by
    // the message.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"HIDE_INFO_MESSEAGE", "TRAINS_LOADED", "SHOW_INFO_MESSEAGE"}));
    const auto* box = sent.back().bodyAs<std::shared_ptr<games::InfoMessageVO>>();
    ASSERT_TRUE(box && *box);
    EXPECT_EQ((*box)->message, games::T::LOAD_TRAIN_ERROR);
    EXPECT_TRUE((*box)->showOk);
    EXPECT_TRUE(t.log().contains("loadTrains() the train b did not load", platform::Level::Error));
    // A failed package does not hold back the others of the same request.
    EXPECT_TRUE(train("a")->isLoaded());
    EXPECT_FALSE(train("b")->isLoaded());

    // The start's follow-up goes out all the same: nothing else would start the program.
    sent.clear();
    request(Ids{"b"}, AppConsts::DISTRIBUTE_ASSETS_COMMAND);
    finish();
    EXPECT_EQ(names(), (std::vector<std::string>{"HIDE_INFO_MESSEAGE", "TRAINS_LOADED", "SHOW_INFO_MESSEAGE",
                                                 "DISTRIBUTE_ASSETS_COMMAND"}));

    // Puts the same bytes back under the same address. The load then succeeds, so the two earlier
    // failures have not marked the train as done or as lost.
    testsupport::writeFile(file, bytes);
    sent.clear();
    request(Ids{"b"}, "START_PAINT");
    finish();
    EXPECT_EQ(names(), (std::vector<std::string>{"HIDE_INFO_MESSEAGE", "TRAINS_LOADED", "START_PAINT"}));
    EXPECT_TRUE(train("b")->isLoaded());
    EXPECT_EQ(train("b")->getTrainPad()->className(), "assets::b_pad_middle");
}
