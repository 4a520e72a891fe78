#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/assets/AssetSources.h"
#include "platform/assets/BatchLoader.h"
#include "platform/assets/BatchLoaderEvent.h"
#include "platform/assets/ClassSpace.h"
#include "platform/assets/CodeClasses.h"
#include "platform/assets/ContentFolderSource.h"
#include "platform/assets/PackageReader.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/display/Bitmap.h"
#include "platform/text/TextField.h"
#include "tests/support/TestRuntime.h"

using platform::BatchItem;
using platform::BatchLoader;
using platform::ChildDefinition;
using platform::ClassSpace;

namespace {

// The string gets its full size first and is then filled in one binary read, so no byte is
// translated. file_size throws for a missing path, so check that the file exists before calling
// this.
std::string readFile(const std::filesystem::path& path) {
    std::string bytes(std::filesystem::file_size(path), '\0');
    std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Loads the content folder the build wrote from assets/, as the program will.
struct ContentRun {
    // Declared before the batch, so it is destroyed after the batch member has let go of its
    // loader.
    testsupport::TestRuntime t;
    std::shared_ptr<BatchLoader> batch = std::make_shared<BatchLoader>("AssetsLoader");
    bool complete = false;

    ContentRun() {
        auto sources = std::make_shared<platform::AssetSources>();
        sources->setContent(
            std::make_shared<platform::ContentFolderSource>(testsupport::contentDir(), t.loop()));
        // The batch is never handed the sources; they are provided to the runtime here, before
        // load() starts anything.
        t.runtime().provide(sources);
        // The listener writes to this object through its captured pointer, so a ContentRun must
        // stay where it was made and not be copied.
        batch->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { complete = true; });
    }
    void load() {
        batch->start();
        // Turning the loop lets the pending work finish. The limit of three turns makes a batch
        // that never completes fail the assertion below instead of hanging the test.
        for (int i = 0; i < 3 && !complete; ++i)
            t.loop().turn();
        ASSERT_TRUE(complete);
        // Completion is not taken as success: each failed item becomes a failure of its own, with
        // its id and error.
        for (const auto& item : batch->failedItems())
            ADD_FAILURE() << item.id << ": " << item.error;
    }
};

// The code classes are the game's: plain clips stand in for every class that the symbol's children,
// nested ones included, name.
void standInForCodeClasses(const platform::SymbolDefinition& symbol) {
    // Goes depth first through the nested definitions. A class that is already defined is kept, so
    // a name used by several children is defined once, and a child without a definition ends the
    // descent.
    for (const auto& child : symbol.children) {
        if (!child.className.empty() && !platform::CodeClasses::current().find(child.className))
            platform::CodeClasses::current().define(child.className,
                                                    [] { return std::make_shared<platform::MovieClip>(); });
        if (child.symbol.definition) standInForCodeClasses(*child.symbol.definition);
    }
}

}  // namespace

TEST(ShippedContent, EveryPackageOfTheAssetsIsBuiltAndLoads) {
    const std::filesystem::path sources = testsupport::sourceDir() / "assets" / "packages";
    int packages = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        if (entry.path().filename() != "package.json") continue;
        ++packages;
        // The package's folder, relative to the sources, becomes the file name:
        // packages/trains/wall_berlin/package.json must have been built into
        // trains/wall_berlin.mvp in the content folder.
        const auto relative = std::filesystem::relative(entry.path().parent_path(), sources);
        const auto built = testsupport::contentDir() / (relative.string() + ".mvp");
        // This has to stop the test before readFile, which would throw on a missing file and hide
        // which package was not built.
        ASSERT_TRUE(std::filesystem::is_regular_file(built)) << built;
        std::string error;
        EXPECT_TRUE(platform::PackageReader::read(readFile(built), built.string(), error)) << error;
    }
    // Without a lower bound, a walk that finds no package.json would pass with nothing checked.
    EXPECT_GE(packages, 6);
}

TEST(ShippedContent, TheStartBatchAndTheBootPackageLoad) {
    ContentRun run;
    // Some urls carry a ?v=1 query and some do not, while the source serves plain files from a
    // folder. Both forms have to load.
    run.batch->add("boot.mvp", "boot", 1, BatchItem::Kind::Package);
    run.batch->add("config.xml?v=1", "configXML", 5, BatchItem::Kind::Xml);
    run.batch->add("assets/blackbook.mvp?v=1", "blackbook", 88, BatchItem::Kind::Package);
    run.batch->add("assets/menu.mvp?v=1", "menuAssets", 88, BatchItem::Kind::Package);
    run.batch->add("assets/overlays.mvp?v=1", "overlayAssets", 88, BatchItem::Kind::Package);
    run.batch->add("assets/spotImages.mvp?v=1", "spotImages", 88, BatchItem::Kind::Package);
    run.batch->add("sounds/night_shift.wav", "music", 0, BatchItem::Kind::Sound);
    run.batch->add("images/wall_berlin_800.png", "wall_berlin_800", 0, BatchItem::Kind::Picture);
    run.load();
    EXPECT_DOUBLE_EQ(run.batch->progress(), 1.0);
    const ClassSpace& space = ClassSpace::current();

    const auto background = space.symbol("MainBg_design");
    ASSERT_TRUE(background);
    EXPECT_EQ(background->frames, 3);
    EXPECT_EQ(background->stops, (std::vector<int>{1, 2, 3}));
    // Each frame shows one picture, scaled to the same 800 x 480 units.
    for (int frame = 1; frame <= 3; ++frame) {
        // A child without a state in a frame is not shown there, so counting the states finds both
        // an empty frame and two pictures lying over each other.
        int shown = 0;
        for (const auto& child : background->children)
            if (auto state = child.stateAt(frame)) {
                ++shown;
                // The pictures may differ in pixel size as long as their scale makes up for it:
                // one 1600 pixels wide would need a scaleX of 0.5 to give 800.
                EXPECT_DOUBLE_EQ(child.picture->width() * state->scaleX, 800) << frame;
                EXPECT_DOUBLE_EQ(child.picture->height() * state->scaleY, 480) << frame;
            }
        EXPECT_EQ(shown, 1) << frame;
    }
    const auto loader = space.symbol("LoaderView_design");
    ASSERT_TRUE(loader && loader->child("splash") && loader->child("loadingTxt"));
    EXPECT_FALSE(loader->child("loadingTxt")->text.text.empty());
    ASSERT_TRUE(space.sound("PoliceSound"));
    EXPECT_GT(space.sound("PoliceSound")->durationMs(), 1000);

    const auto info = space.symbol("InfoView");
    ASSERT_TRUE(info && info->child("bg") && info->child("infoBox"));
    // The box is a nested symbol, so its parts are looked up in the child's own definition and not
    // in InfoView.
    const auto* box = info->child("infoBox")->symbol.definition;
    ASSERT_TRUE(box);
    for (const char* name : {"bg", "messageTxt", "okBtn", "cancelBtn"})
        EXPECT_TRUE(box->child(name)) << name;
    EXPECT_EQ(box->child("okBtn")->kind, ChildDefinition::Kind::Button);
    EXPECT_FALSE(box->child("messageTxt")->text.text.empty());
    const auto bar = space.symbol("ApplicationBarView");
    ASSERT_TRUE(bar && bar->child("backBtn"));
    EXPECT_FALSE(bar->child("topLeftMc"));
    ASSERT_TRUE(space.symbol("SpotImage"));
    EXPECT_EQ(space.symbol("SpotImage")->labels.front().first, "wall_berlin");

    // The configuration's trains lie where their urls say.
    const auto config = run.batch->getXml("configXML");
    ASSERT_TRUE(config.ok());
    EXPECT_EQ(config.root().children("spots").attribute("id").text(), "career");
    const auto trains = config.root().children("trains").children("train");
    // The lower bound also keeps the loop below from passing on an empty list.
    EXPECT_GE(trains.size(), 11u);
    for (const auto& train : trains) {
        // The url is joined to the content folder as it stands, so in the configuration it has to
        // be a relative path without a query.
        const std::string url = train.attribute("url").text();
        EXPECT_TRUE(std::filesystem::is_regular_file(testsupport::contentDir() / url)) << url;
    }
    EXPECT_EQ(run.batch->getPicture("wall_berlin_800")->width(), 800);
    EXPECT_EQ(run.batch->getPicture("wall_berlin_800")->height(), 480);
}

TEST(ShippedContent, TheBerlinWallTrainHasItsPadAndScenes) {
    ContentRun run;
    run.batch->add("trains/wall_berlin.mvp?v=1", "wall_berlin", 10, BatchItem::Kind::Package);
    run.load();
    const auto train = run.batch->getPackage("wall_berlin");
    ASSERT_TRUE(train);
    // The whole list is compared, order included, so adding, renaming or reordering an export of
    // this package means changing this line too.
    EXPECT_EQ(train->exportNames(),
              (std::vector<std::string>{"assets::wall_berlin_pad", "assets::wall_berlin_1",
                                        "assets::wall_berlin_2", "assets::wall_berlin_3"}));
    const auto pad = ClassSpace::current().symbol("assets::wall_berlin_pad");
    ASSERT_TRUE(pad && pad->child("drawArea") && pad->child("trainPadOverlay"));
    const auto& area = *pad->child("drawArea");
    // Frames count from 1, so this is the placement in the first frame. The size comes from the
    // child's first shape, and at(0) throws if there is none.
    EXPECT_EQ(area.stateAt(1)->x, 40);
    EXPECT_EQ(area.stateAt(1)->y, 100);
    EXPECT_EQ(area.shapes.at(0).width, 720);
    EXPECT_EQ(area.shapes.at(0).height, 300);

    const struct {
        const char* name;
        double endX, endY;
    } scenes[] = {{"assets::wall_berlin_1", -157, -154},
                  {"assets::wall_berlin_2", -63, -144},
                  {"assets::wall_berlin_3", -153, -120}};
    for (const auto& s : scenes) {
        const auto scene = ClassSpace::current().symbol(s.name);
        ASSERT_TRUE(scene) << s.name;
        EXPECT_EQ(scene->frames, 1) << s.name;
        EXPECT_EQ(scene->number("smallScale"), 0.67) << s.name;
        EXPECT_EQ(scene->number("endX"), s.endX) << s.name;
        EXPECT_EQ(scene->number("endY"), s.endY) << s.name;
        EXPECT_FALSE(scene->number("time")) << s.name;
        const auto* container = scene->child("container");
        ASSERT_TRUE(container) << s.name;
        // A default ChildState means that the container is placed without an offset or scale of
        // its own.
        EXPECT_EQ(*container->stateAt(1), platform::ChildState{}) << s.name;
        for (const char* point : {"point1", "point2", "point3", "point4"})
            EXPECT_TRUE(scene->child(point)) << s.name;
        // The art covers what the still shows at its start and at its end.
        const auto* art = scene->child("scene");
        ASSERT_TRUE(art && art->picture) << s.name;
        // At the start the view is scaled by 0.67 and spans 800 / 0.67 = 1194.03 pixels. At the
        // end it is unscaled and moved by endX, so for -157 it reaches to 957. The larger one
        // counts, and less 1 for rounding the art must be at least 1194 wide. The height follows
        // the same way: 716.42 against 634 for the first scene.
        EXPECT_GE(art->picture->width(), std::max(800 / 0.67, 800 - s.endX) - 1) << s.name;
        EXPECT_GE(art->picture->height(), std::max(480 / 0.67, 480 - s.endY) - 1) << s.name;
    }
}

TEST(ShippedContent, EveryExportedSymbolBuildsIntoADisplayTree) {
    ContentRun run;
    for (const char* package : {"boot", "assets/blackbook", "assets/menu", "assets/overlays",
                                "assets/spotImages", "trains/wall_berlin"})
        run.batch->add(std::string(package) + ".mvp", package, 1, BatchItem::Kind::Package);
    run.load();
    // The game's classes of drawn children stand as plain clips here: the platform knows no game.
    int built = 0;
    for (const auto& package : ClassSpace::current().packages())
        for (const std::string& name : package->exportNames())
            if (const auto symbol = ClassSpace::current().symbol(name)) standInForCodeClasses(*symbol);
    for (const auto& package : ClassSpace::current().packages())
        for (const std::string& name : package->exportNames()) {
            if (!ClassSpace::current().symbol(name)) continue;  // a sound
            EXPECT_TRUE(platform::SymbolBuilder::create(name)) << name;
            ++built;
        }
    // Guards against a loop that skips everything, as a name without a symbol is passed over
    // silently.
    EXPECT_GE(built, 9);
    // A returned object is not enough, so the log is also checked for errors from the builder.
    EXPECT_FALSE(run.t.log().contains("", platform::Level::Error, "platform.assets::SymbolBuilder"));

    // The background shows one picture per frame, each 800 x 480 units.
    const auto background = platform::SymbolBuilder::create("MainBg_design");
    ASSERT_TRUE(background);
    // Checked before the first gotoAndStop, which would stop the clip in any case. Here it is the
    // stop on frame 1 that has to hold it.
    EXPECT_FALSE(background->isPlaying());
    for (const char* label : {"small", "medium", "big"}) {
        ASSERT_TRUE(background->gotoAndStop(label));
        ASSERT_EQ(background->numChildren(), 1) << label;
        // The picture in each frame carries the same name as the frame's label, so one string
        // finds both.
        const auto picture = background->getChild<platform::Bitmap>(label);
        ASSERT_TRUE(picture && picture->bitmapData()) << label;
        // The clip has one child in this frame, so its size is that picture's scaled size, and
        // pictures of the other frames must not count.
        EXPECT_DOUBLE_EQ(background->width(), 800) << label;
        EXPECT_DOUBLE_EQ(background->height(), 480) << label;
    }
    const auto loader = platform::SymbolBuilder::create("LoaderView_design");
    ASSERT_TRUE(loader);
    const auto loading = loader->getChild<platform::TextField>("loadingTxt");
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->text(), "loading... 0%");
    EXPECT_TRUE(loading->defaultTextFormat().bold);

    const auto scene = platform::SymbolBuilder::create("assets::wall_berlin_2");
    ASSERT_TRUE(scene);
    // The numbers of the definition have to arrive on the built object, where they are read as
    // properties.
    EXPECT_EQ(scene->numberProperty("smallScale"), 0.67);
    EXPECT_EQ(scene->numberProperty("endX"), -63);
    EXPECT_TRUE(scene->getChildByName("container") && scene->getChildByName("point4"));
}
