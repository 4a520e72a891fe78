/*
 * Compares the shipped content with the configuration that refers to it and with a table of
 * expected scene values. The ShippedSpots tests read packages, pictures and the XML straight from
 * the content folder, without a running game. The ShippedTrains tests load trains through the
 * command and the asset sources instead, because they are about the clip instances that loading
 * creates. Readers such as readPackage report a failure and return null, so a caller must stop on
 * null before it uses the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "games/consts/AppConsts.h"
#include "games/controller/assetloading/LoadTrainsCommand.h"
#include "games/model/ConfigProxy.h"
#include "games/model/MovieVO.h"
#include "games/model/TrainProxy.h"
#include "games/model/vo/MovieItemVO.h"
#include "games/model/vo/SpotVO.h"
#include "games/model/vo/TrainVO.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/ContentFolderSource.h"
#include "platform/assets/Package.h"
#include "platform/assets/PackageReader.h"
#include "platform/assets/Picture.h"
#include "platform/core/Create.h"
#include "platform/display/MovieClip.h"
#include "platform/mvc/Facade.h"
#include "platform/render/BitmapData.h"
#include "platform/xml/XmlDocument.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using platform::ChildDefinition;
using platform::SymbolDefinition;

namespace {

// A scene class of the content with the values of its still; a fraction is its quotient, and a scene
// without a time of its own zooms for the player's 5 s.
struct Still {
    const char* name;
    const char* train;
    double smallScale;
    double endX, endY;
    // Empty means the package must carry no time value at all, which is not the same as a value of
    // 5.
    std::optional<double> time;
};

// The rows of one train stand in the export order of its package, and that order is checked. A
// scene name is unique only within its train: wall_berlin_u_1 appears under two trains with
// different values. Quotients are written as divisions because the values are compared exactly,
// and a rounded 0.889 would not equal 800.0 / 900.
const Still kStills[] = {
    {"bushwick_wall_1", "bushwick_wall", 800.0 / 900, -44, -32, {}},
    {"bushwick_wall_2", "bushwick_wall", 800.0 / 900, -94, -34, {}},
    {"bushwick_wall_3", "bushwick_wall", 800.0 / 900, -50, -40, {}},
    {"playground_wall_1", "playground_wall", 800.0 / 1133, -148, -108, {}},
    {"playground_wall_2", "playground_wall", 800.0 / 999, -75, -63, {}},
    {"playground_wall_3", "playground_wall", 800.0 / 1165, -182, -144, {}},
    {"garage_from_front", "garage", 800.0 / 1000, -199, -90, {}},
    {"garage_from_left", "garage", 800.0 / 900, -197, -72, {}},
    {"garage_from_right", "garage", 800.0 / 1000, -154, -81, {}},
    {"truck_from_front", "truck", 800.0 / 1000, -196, -57, {}},
    {"truck_from_left", "truck", 800.0 / 900, -50, -40, {}},
    {"truck_from_right", "truck", 800.0 / 1000, -112, -95, {}},
    {"nyc_hudson_yard_1", "nyc_hudson_yard", 800.0 / 900, -50, -34, {}},
    {"nyc_hudson_yard_2", "nyc_hudson_yard", 800.0 / 1200, -194, -118, {}},
    {"nyc_hudson_yard_3", "nyc_hudson_yard", 800.0 / 1100, -164, -107, {}},
    {"nyc_hudson_yard_4", "nyc_hudson_yard", 800.0 / 1100, -161, -177, {}},
    {"berghain_1", "berghain", 0.667, -166, -126, {}},
    {"berghain_2", "berghain", 0.5, -584, -315, 7},
    {"berghain_3", "berghain", 0.667, -158, -144, 6},
    {"video_wall_1", "video_wall", 0.52, -417, -125, {}},
    {"video_wall_2", "video_wall", 0.667, -227, -153, 7},
    {"video_wall_3", "video_wall", 0.5, -430, -27, 6},
    {"wall_berlin_1", "wall_berlin", 0.67, -157, -154, {}},
    {"wall_berlin_2", "wall_berlin", 0.67, -63, -144, {}},
    {"wall_berlin_3", "wall_berlin", 0.67, -153, -120, {}},
    {"wall_berlin_u_1", "wall_berlin_u", 800.0 / 1000, -120, -66, {}},
    {"wall_berlin_u_2", "wall_berlin_u", 800.0 / 1100, -134, -83, {}},
    {"wall_berlin_u_3", "wall_berlin_u", 800.0 / 1100, -184, -142, {}},
    {"wall_berlin_u_1", "wall_berlin_u_b", 0.843, -184, -30, {}},
    {"wall_berlin_u_2", "wall_berlin_u_b", 800.0 / 1122, -130, -75, {}},
    {"wall_berlin_u_3", "wall_berlin_u_b", 800.0 / 1000, -105, -76, {}},
    {"wall_1", "wall", 0.843, -150, -41, {}},
    {"wall_2", "wall", 0.843, -261, -106, {}},
    {"wall_3", "wall", 0.843, -219, -106, {}},
};

// The name is relative to the content folder and has no extension, so "trains/wall" reads
// trains/wall.mvp. Every call reads the file again. A failed read marks the test as failed but
// does not end it, hence the null checks at the callers.
std::shared_ptr<const platform::Package> readPackage(const std::string& name) {
    const auto file = testsupport::contentDir() / (name + ".mvp");
    std::string error;
    auto package = platform::PackageReader::read(testsupport::readFile(file), file.string(), error);
    EXPECT_TRUE(package) << error;
    return package;
}

// A child without a picture gives null just like a failed decode, only with an empty error text;
// both are reported here.
std::shared_ptr<platform::BitmapData> pixels(const ChildDefinition& bitmap) {
    std::string error;
    auto decoded = bitmap.picture ? bitmap.picture->bitmap(error) : nullptr;
    EXPECT_TRUE(decoded) << bitmap.pictureName << ": " << error;
    return decoded;
}

// The units a bitmap child covers, from its origin.
platform::Rectangle covered(const ChildDefinition& bitmap) {
    // A child with no state on frame 1 counts as having the default state. The size is in units,
    // not pixels: a picture 1600 pixels wide at scale 0.5 covers 800. The child must have a
    // picture, since it is used without a check.
    const auto state = bitmap.stateAt(1).value_or(platform::ChildState{});
    return {state.x, state.y, bitmap.picture->width() * state.scaleX,
            bitmap.picture->height() * state.scaleY};
}

// The shipped configuration in its model, its spots linked to their trains.
struct ShippedConfig {
    // Declared first, so the runtime exists before the proxy is created and is destroyed after it.
    testsupport::TestRuntime t;
    std::shared_ptr<games::ConfigProxy> config = platform::create<games::ConfigProxy>();

    ShippedConfig() {
        config->setStartInfo(platform::StartInfo("http://127.0.0.1:8765/play/", {}, platform::Edition::Web));
        config->setData(
            platform::XmlDocument::parse(testsupport::readFile(testsupport::contentDir() / "config.xml")));
        // The links join spots and trains that come from the XML, so this has to follow setData.
        config->updateSpotsWithTrains();
        config->setSpotGroup(AppConsts::SPOTS_CAREER);
    }
    const games::ConfigProxy::Spots& spots() const { return *config->getSpots(); }
};

// The spot's own number on the community server: its one alternative id made of digits.
std::vector<std::string> serverNumbers(const games::SpotVO& spot) {
    std::vector<std::string> numbers;
    // The test for empty is needed because all_of is true for an empty string. The unsigned char
    // parameter matters too, as isdigit is undefined for negative values. "12" is kept, while
    // "12a" and "-3" are dropped.
    for (const auto& id : *spot.alternativeIds)
        if (!id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); }))
            numbers.push_back(id);
    return numbers;
}

}  // namespace

TEST(ShippedSpots, EveryScenesStillHasItsValuesItsDrawingLayerAndItsCorners) {
    testsupport::TestRuntime t;
    // Collects the table's scenes by train, in table order, for the comparison with the packages'
    // exports after the loop.
    std::map<std::string, std::vector<std::string>> scenesOf;
    for (const Still& still : kStills) {
        SCOPED_TRACE(std::string(still.train) + "::" + still.name);
        scenesOf[still.train].push_back(std::string("assets::") + still.name);
        const auto package = readPackage("trains/" + std::string(still.train));
        ASSERT_TRUE(package);
        // symbol() is asked for the bare name, while the export list uses the "assets::" prefix
        // added above.
        const SymbolDefinition* scene = package->symbol(still.name);
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->frames, 1) << "a still, which the player zooms";
        EXPECT_EQ(scene->number("smallScale"), still.smallScale);
        EXPECT_EQ(scene->number("endX"), still.endX);
        EXPECT_EQ(scene->number("endY"), still.endY);
        // Two empty optionals are equal, so a row without a time passes only if the scene has none
        // either.
        EXPECT_EQ(scene->number("time"), still.time);

        // The drawing layer: an empty holder at the scene's origin, drawn at full opacity (shown at 80 %).
        const ChildDefinition* container = scene->child("container");
        ASSERT_TRUE(container);
        EXPECT_EQ(container->kind, ChildDefinition::Kind::Clip);
        EXPECT_TRUE(container->symbol.name.empty());
        EXPECT_EQ(*container->stateAt(1), platform::ChildState{});

        // The corners frame the painted surface: a convex quad, top-left, top-right, bottom-right,
        // bottom-left, in full view when the zoom ends.
        std::vector<platform::Point> corners;
        // The order of the names gives the order of the corners, on which the turn test below
        // depends.
        for (const char* name : {"point1", "point2", "point3", "point4"}) {
            const ChildDefinition* point = scene->child(name);
            ASSERT_TRUE(point) << name;
            corners.push_back({point->stateAt(1)->x, point->stateAt(1)->y});
        }
        for (size_t i = 0; i < 4; ++i) {
            const auto& a = corners[i];
            const auto& b = corners[(i + 1) % 4];
            const auto& c = corners[(i + 2) % 4];
            // The cross product of two successive edges is positive for a clockwise turn, as y
            // grows downwards. For (0,0), (1,0), (1,1) it is 1 * 1 - 0 * 0 = 1. Four positive
            // turns make the quad convex, and a crossed or mirrored order gives a value that is
            // not positive.
            EXPECT_GT((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x), 0) << "turn at corner " << i + 2;
            // At the end of the zoom the scale is 1 and the scene is moved by endX and endY, so
            // the view starts at their negatives. For bushwick_wall_1 it spans x from 44 to 844
            // and y from 32 to 512.
            EXPECT_GE(a.x, -still.endX);
            EXPECT_LE(a.x, -still.endX + 800);
            EXPECT_GE(a.y, -still.endY);
            EXPECT_LE(a.y, -still.endY + 480);
        }
        // The turns alone would also pass if the list began at another corner. Starting at
        // top-right, for example, the next corner is bottom-right and the first of these two
        // checks is meant to catch it.
        EXPECT_LT(corners[0].x, corners[1].x);
        EXPECT_LT(corners[0].y, corners[3].y);
    }
    // Each package holds its pad and exactly these scenes, in this order; 34 in all.
    size_t all = 0;
    for (const auto& [train, scenes] : scenesOf) {
        SCOPED_TRACE(train);
        // The result is used without a null check because the loop above has already read each of
        // these packages or ended the test.
        auto exports = readPackage("trains/" + train)->exportNames();
        ASSERT_FALSE(exports.empty());
        EXPECT_EQ(exports.front(), "assets::" + train + "_pad");
        // With the pad taken off, the rest must equal the table's list exactly, so an extra,
        // missing or reordered scene fails.
        exports.erase(exports.begin());
        EXPECT_EQ(exports, scenes);
        all += scenes.size();
    }
    EXPECT_EQ(all, 34u);
}

TEST(ShippedSpots, NoStillsZoomShowsAnEdgeOfItsArt) {
    testsupport::TestRuntime t;
    for (const Still& still : kStills) {
        SCOPED_TRACE(std::string(still.train) + "::" + still.name);
        const auto package = readPackage("trains/" + std::string(still.train));
        ASSERT_TRUE(package);
        // The art is the child named "scene", drawn from a bitmap; its covered area sets the
        // limits for the view.
        const ChildDefinition* art = package->symbol(still.name)->child("scene");
        ASSERT_TRUE(art && art->kind == ChildDefinition::Kind::Bitmap);
        const auto area = covered(*art);
        EXPECT_EQ(area.x, 0);
        EXPECT_EQ(area.y, 0);
        // The 800 x 480 view shows the scene at scale s, moved to e: scene units from -e / s to
        // (800 - e) / s. Scale and position move together, so every step between start and end counts.
        for (int step = 0; step <= 100; ++step) {
            const double u = step / 100.0;
            // Worked for bushwick_wall_1: at u = 0 the scale is 800 / 900 and the view reaches x =
            // 900 and y = 540. At u = 0.5 the scale is about 0.944 and ex is -22, so it spans x
            // from about 23.3 to 870.4. At u = 1 it ends at 844.
            const double s = still.smallScale + (1 - still.smallScale) * u;
            const double ex = still.endX * u, ey = still.endY * u;
            ASSERT_GE(-ex / s, area.x) << "step " << step;
            ASSERT_GE(-ey / s, area.y) << "step " << step;
            // The small tolerance absorbs rounding, since 800 / (800.0 / 900) need not come out as
            // exactly 900.
            ASSERT_LE((800 - ex) / s, area.x + area.width + 1e-9) << "step " << step;
            ASSERT_LE((480 - ey) / s, area.y + area.height + 1e-9) << "step " << step;
        }
        // Opaque to its edges, so no backdrop shows through anywhere in view.
        const auto image = pixels(*art);
        ASSERT_TRUE(image);
        // Reads every eighth row and the last one in full. In the other rows the step is width -
        // 1, so only the first and last pixels are read: 0 and 899 in a picture 900 wide. All four
        // edges are therefore covered completely, the inside by sampling. The top byte of a pixel
        // is its alpha.
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width();
                 x += (y % 8 == 0 || y == image->height() - 1) ? 1 : image->width() - 1)
                ASSERT_EQ(image->getPixel32(x, y) >> 24, 0xFFu) << x << ", " << y;
    }
}

TEST(ShippedSpots, EveryPadHasItsDrawAreaAndItsOverlayLinedUpWithIt) {
    ShippedConfig shipped;
    for (const auto& spot : shipped.spots()) {
        SCOPED_TRACE(spot->id);
        const auto package = readPackage("trains/" + spot->id);
        ASSERT_TRUE(package);
        const auto exports = package->exportNames();
        EXPECT_EQ(
            std::count_if(exports.begin(), exports.end(),
                          [](const std::string& name) { return name.find("_pad") != std::string::npos; }),
            1);
        const SymbolDefinition* pad = package->symbol(spot->id + "_pad");
        ASSERT_TRUE(pad);

        // The pad's picture covers the 800 x 480 units of the composite.
        const ChildDefinition* picture = nullptr;
        // The loop does not stop at a match, so with several bitmap children the last one is the
        // one measured.
        for (const auto& child : pad->children)
            if (child.kind == ChildDefinition::Kind::Bitmap) picture = &child;
        ASSERT_TRUE(picture);
        EXPECT_EQ(covered(*picture), (platform::Rectangle{0, 0, 800, 480}));

        // The draw area is the spot's picture position, inside the pad.
        const ChildDefinition* area = pad->child("drawArea");
        // The one shape supplies the size and the child's state supplies the position; together
        // they form the rectangle compared next.
        ASSERT_TRUE(area && area->kind == ChildDefinition::Kind::Shape && area->shapes.size() == 1);
        const platform::Rectangle rect{area->stateAt(1)->x, area->stateAt(1)->y, area->shapes[0].width,
                                       area->shapes[0].height};
        ASSERT_TRUE(spot->imagePosition);
        // The rectangle is stored twice, in the package and in the configuration, so moving a draw
        // area means changing both.
        EXPECT_EQ(rect, *spot->imagePosition);
        EXPECT_GE(rect.x, 0);
        EXPECT_GE(rect.y, 0);
        EXPECT_LE(rect.x + rect.width, 800);
        // Clear of the paint toolbar along the bottom of the screen.
        EXPECT_LE(rect.y + rect.height, 410);

        // The canvas shows the overlay in its own units: the clip carries the zoom factor, and its art
        // covers the pad.
        ASSERT_TRUE(spot->useZoomForScale);
        // The overlay is optional, and a pad without one passes.
        if (const ChildDefinition* overlay = pad->child("trainPadOverlay")) {
            const auto state = *overlay->stateAt(1);
            EXPECT_EQ(state.x, 0);
            EXPECT_EQ(state.y, 0);
            // The zoom belongs on the clip and not on the art inside it. With a zoom factor of 2
            // the clip has scale 2, while its bitmaps still measure 800 x 480 in the clip's own
            // units, which is what covered() returns below.
            EXPECT_EQ(state.scaleX, spot->zoomFactor);
            EXPECT_EQ(state.scaleY, spot->zoomFactor);
            ASSERT_TRUE(overlay->symbol.definition);
            for (const auto& child : overlay->symbol.definition->children) {
                if (child.kind == ChildDefinition::Kind::Bitmap) {
                    EXPECT_EQ(covered(child), (platform::Rectangle{0, 0, 800, 480})) << child.pictureName;
                }
            }
        }
    }
}

TEST(ShippedSpots, EverySpotIsFoundByItsIdAndItsServerNumberAndNamesItsPackage) {
    ShippedConfig shipped;
    const auto& spots = shipped.spots();
    EXPECT_EQ(spots.size(), 11u);
    const std::string gallery = shipped.config->getBombingsUrl();
    // Nine is the length of "spot_ids=", so this keeps the text that follows it in the address.
    const auto listed = gallery.substr(gallery.find("spot_ids=") + 9);
    std::set<std::string> numbers;
    for (const auto& spot : spots) {
        SCOPED_TRACE(spot->id);
        // Compares pointers, so the lookup has to return this very record and not an equal copy.
        EXPECT_EQ(shipped.config->getSpotBySpotId(spot->id), spot);
        const auto own = serverNumbers(*spot);
        ASSERT_EQ(own.size(), 1u) << "one number the community server knows the spot by";
        EXPECT_GE(std::stoi(own[0]), 1);
        EXPECT_LE(std::stoi(own[0]), 27);
        EXPECT_TRUE(numbers.insert(own[0]).second) << own[0] << " twice";
        // The commas on both sides make the search match whole numbers: ",1," is not found in
        // ",11,21,", though a plain "1" would be.
        EXPECT_NE(("," + listed + ",").find("," + own[0] + ","), std::string::npos)
            << "asked for by the galleries";
        // A lookup gives back one spot, so an alternative id shared by two spots fails for at
        // least one of them.
        for (const auto& id : *spot->alternativeIds)
            EXPECT_EQ(shipped.config->getSpotBySpotId(id), spot) << id;

        EXPECT_FALSE(spot->location.empty());
        EXPECT_FALSE(spot->object.empty());
        EXPECT_GT(spot->timeLimit, 0);
        EXPECT_TRUE(spot->zoom);

        ASSERT_TRUE(spot->trainVO);
        EXPECT_EQ(spot->trainVO->url, "trains/" + spot->id + ".mvp");
        EXPECT_EQ(spot->trainPadId, "assets::" + spot->id + "_pad");
        const auto package = readPackage("trains/" + spot->id);
        ASSERT_TRUE(package);
        auto scenes = package->exportNames();
        // The first export is the pad, an order the stills test checks. The movie ids must match
        // the remaining names in order as well as in content.
        scenes.erase(scenes.begin());
        EXPECT_EQ(*spot->movieIds, scenes);
    }
}

TEST(ShippedSpots, EverySpotHasItsCardAndItsPictureWithThePaintedPart) {
    ShippedConfig shipped;
    const auto cards = readPackage("assets/spotImages");
    ASSERT_TRUE(cards);
    const SymbolDefinition* spotImage = cards->symbol("SpotImage");
    ASSERT_TRUE(spotImage);
    for (const auto& spot : shipped.spots()) {
        SCOPED_TRACE(spot->id);
        // The spot's image value is a frame label of the SpotImage clip, and the label's second
        // part is the frame that shows this card.
        const auto label = std::find_if(spotImage->labels.begin(), spotImage->labels.end(),
                                        [&](const auto& l) { return l.first == spot->image; });
        ASSERT_NE(label, spotImage->labels.end());
        EXPECT_TRUE(spotImage->stopsAt(label->second));
        // The card stretches its frame over a 5:3 placeholder.
        int shown = 0;
        for (const auto& child : spotImage->children)
            if (child.stateAt(label->second)) {
                // Counts the children present on the labelled frame. The total must be 1, so a
                // frame with no picture fails, and so does one with two.
                ++shown;
                ASSERT_TRUE(child.picture);
                // Cross-multiplying keeps the 5:3 test in whole numbers: 500 x 300 gives 1500 on
                // both sides.
                EXPECT_EQ(child.picture->width() * 3, child.picture->height() * 5);
            }
        EXPECT_EQ(shown, 1);

        // The bombing detail draws the paint layer into the local picture at the picture position.
        std::string error;
        const auto local = platform::Picture::fromPng(
            testsupport::readFile(testsupport::contentDir() / "images" / (spot->id + "_800.png")), error);
        ASSERT_TRUE(local) << error;
        EXPECT_EQ(local->width(), 800);
        EXPECT_EQ(local->height(), 480);
        const auto& position = *spot->imagePosition;
        EXPECT_GT(position.width, 0);
        EXPECT_GT(position.height, 0);
        // The picture position has to lie inside the 800 x 480 image, or part of the paint layer
        // would fall outside it.
        EXPECT_LE(position.x + position.width, local->width());
        EXPECT_LE(position.y + position.height, local->height());
    }
}

namespace {

// The train loader of a run on the shipped configuration and content; one run is one class space.
struct TrainRun {
    ShippedConfig shipped;
    // The hub is looked up by name, so two runs alive at once would share it. The destructor
    // removes it, which lets the next run start with a fresh one.
    std::shared_ptr<platform::Facade> hub = platform::Facade::getInstance("TrainRun");
    std::shared_ptr<games::TrainProxy> trains = platform::create<games::TrainProxy>();

    TrainRun() {
        auto sources = std::make_shared<platform::AssetSources>();
        sources->setContent(
            std::make_shared<platform::ContentFolderSource>(testsupport::contentDir(), shipped.t.loop()));
        // The content source has to be in place before load() is called, since the trains come
        // from it.
        shipped.t.runtime().provide(sources);
        hub->registerProxy(shipped.config);
        hub->registerProxy(trains);
        hub->registerCommand<games::LoadTrainsCommand>(AppConsts::LOAD_TRAINS);
    }
    ~TrainRun() { platform::Facade::removeCore("TrainRun"); }
    std::shared_ptr<games::SpotVO> spot(const std::string& id) const {
        return shipped.config->getSpotBySpotId(id);
    }
    // Sends the load notification for one id, then turns the loop a fixed 20 times so the queued
    // work can finish. A train that is still not loaded is reported, but the record is returned
    // all the same.
    std::shared_ptr<games::TrainVO> load(const std::string& id) {
        hub->sendNotification(AppConsts::LOAD_TRAINS, std::vector<std::string>{id});
        for (int turn = 0; turn < 20; ++turn)
            shipped.t.loop().turn();
        auto train = shipped.config->getTrains({id}).front();
        EXPECT_TRUE(train->isLoaded()) << id;
        return train;
    }
};

// A scene without the property yields 0, which matches none of the expected values and so shows up
// as a difference.
std::vector<double> smallScales(const games::TrainVO& train) {
    std::vector<double> values;
    for (const auto& scene : train.getMovies())
        values.push_back(scene->numberProperty("smallScale").value_or(0));
    return values;
}

}  // namespace

// Both packages define wall_berlin_u_1 to wall_berlin_u_3 with different values, and within one
// run the definitions loaded first stay in force. Loading wall_berlin_u first makes scene 1 of
// wall_berlin_u_b report 0.8 instead of its own 0.843.
TEST(ShippedTrains, TheTwoUBahnWallsShareTheScenesOfWhicheverLoadsFirst) {
    const struct {
        const char* first;
        const char* second;
        std::vector<double> values;
    } orders[] = {{"wall_berlin_u", "wall_berlin_u_b", {800.0 / 1000, 800.0 / 1100, 800.0 / 1100}},
                  {"wall_berlin_u_b", "wall_berlin_u", {0.843, 800.0 / 1122, 800.0 / 1000}}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order.first);
        // Created inside the loop so that the second order does not meet the classes loaded for
        // the first.
        TrainRun run;
        const auto first = run.load(order.first);
        const auto second = run.load(order.second);
        EXPECT_EQ(smallScales(*first), order.values);
        EXPECT_EQ(smallScales(*second), order.values);
        // Each train record still has its own instances.
        ASSERT_EQ(first->getMovies().size(), second->getMovies().size());
        // Sharing a class must not mean sharing a clip: each record holds separate objects, so
        // their pointers differ.
        for (size_t i = 0; i < first->getMovies().size(); ++i)
            EXPECT_NE(first->getMovies()[i], second->getMovies()[i]);
        // The pads are named after their spots, so unlike the scenes they do not collide.
        EXPECT_NE(first->getTrainPad()->className(), second->getTrainPad()->className());
    }
}

TEST(ShippedTrains, APageReplayOfBombingsOnSeveralSpotsShowsAtMostThreeScenesOfEach) {
    TrainRun run;
    const auto yard = run.spot("nyc_hudson_yard");
    const auto truck = run.spot("truck");
    run.load(yard->id);
    run.load(truck->id);
    // The counts lie on either side of the limit of 3: the yard has one scene more than may be
    // shown, the truck exactly as many.
    ASSERT_EQ(yard->trainVO->getMovies().size(), 4u);
    ASSERT_EQ(truck->trainVO->getMovies().size(), 3u);
    // The replay picture loader's playlist of a page: a copy of the local spot per bombing, at most 3.
    games::MovieVO page({yard->clone(), truck->clone(), yard->clone()}, games::MovieVO::MODE_NORMAL, 3);
    // Looks for the clip in the original spot's train by pointer, so it relies on a clone playing
    // the same clip objects as its original.
    auto sceneOf = [](const std::shared_ptr<games::SpotVO>& spot, const platform::MovieClip* clip) {
        const auto& movies = spot->trainVO->getMovies();
        return std::any_of(movies.begin(), movies.end(), [&](const auto& m) { return m.get() == clip; });
    };
    // Nine steps in all, three for each bombing in page order. The set is new for each bombing, so
    // the second yard entry may repeat scenes of the first, but within one entry the three must
    // differ.
    for (const auto& expected : {yard, truck, yard}) {
        std::set<const platform::MovieClip*> played;
        for (int step = 0; step < 3; ++step) {
            const auto item = page.getNext();
            EXPECT_TRUE(sceneOf(expected, item->movie.get())) << expected->id << " step " << step;
            played.insert(item->movie.get());
        }
        EXPECT_EQ(played.size(), 3u) << expected->id;
    }
}
