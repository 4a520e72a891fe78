/*
 * Loads small packages into the shared class space and looks their definitions up by name. The
 * tests cover what happens when two packages define the same name, which names each package
 * reports for itself, and how long a definition stays usable after the local package pointer is
 * gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/ClassSpace.h"
#include "platform/assets/PackageReader.h"
#include "tests/support/PackageBytes.h"
#include "tests/support/TestRuntime.h"

using platform::ClassSpace;

namespace {

// Makes a package with three exports, of which "wall_berlin_u_1" is the same in each call. Two
// such packages therefore clash on that name, and smallScale tells whose definition was found.
std::shared_ptr<const platform::Package> trainPackage(const std::string& origin, const std::string& pad,
                                                      double smallScale, const std::string& extra) {
    const std::string manifest = R"({"package": "assets", "exports": [")" + pad +
                                 R"(", "wall_berlin_u_1", ")" + extra + R"("], "symbols": {")" + pad +
                                 R"(": {}, "wall_berlin_u_1": {"properties":
        {"smallScale": )" + std::to_string(smallScale) +
                                 R"(}}, ")" + extra + R"(": {}}})";
    std::string error;
    auto package = platform::PackageReader::read(testsupport::packageBytes(manifest), origin, error);
    // A non-fatal check, because the fatal assertions can be used only in functions returning
    // void. A caller may thus receive null after a failure.
    EXPECT_TRUE(package) << error;
    return package;
}

}  // namespace

TEST(ClassSpace, TheDefinitionLoadedFirstKeepsItsName) {
    testsupport::TestRuntime t;
    const auto first = trainPackage("trains/wall_berlin_u.mvp", "wall_berlin_u_pad", 0.8, "wall_berlin_u_2");
    const auto second = trainPackage("trains/wall_berlin_u_b.mvp", "wall_berlin_u_b_pad", 0.843, "only_b");
    ClassSpace& space = ClassSpace::current();
    space.add(first);
    space.add(second);
    // Adding the same package again has no effect; the count of 2 below confirms it.
    space.add(first);

    // Both the linked name and the "package::name" form reach the first package's definition.
    for (const char* name : {"wall_berlin_u_1", "assets::wall_berlin_u_1"}) {
        const auto scene = space.symbol(name);
        ASSERT_TRUE(scene) << name;
        EXPECT_EQ(scene->number("smallScale"), 0.8) << name;
        EXPECT_EQ(scene->package, first.get()) << name;
    }
    // The clash costs the second package just the shared name; its other exports remain reachable.
    ASSERT_TRUE(space.symbol("assets::only_b"));
    EXPECT_EQ(space.symbol("only_b")->package, second.get());
    EXPECT_FALSE(space.symbol("assets::ghost"));
    EXPECT_EQ(space.packages().size(), 2u);

    // Each package still lists its own names, in its own order.
    EXPECT_EQ(second->exportNames(), (std::vector<std::string>{"assets::wall_berlin_u_b_pad",
                                                               "assets::wall_berlin_u_1", "assets::only_b"}));
    EXPECT_EQ(first->exportNames(),
              (std::vector<std::string>{"assets::wall_berlin_u_pad", "assets::wall_berlin_u_1",
                                        "assets::wall_berlin_u_2"}));
}

TEST(ClassSpace, KeepsAPackageAliveThroughItsDefinitionsAndServesSounds) {
    testsupport::TestRuntime t;
    std::shared_ptr<const platform::SymbolDefinition> held;
    {
        std::string error;
        auto package = platform::PackageReader::read(
            testsupport::packageBytes(R"({"exports": ["Bg", "Siren"], "symbols": {"Bg": {"frames": 3}},
                                          "sounds": {"Siren": {"file": "s.wav"}}})",
                                      {{"s.wav", testsupport::wavBytes(8000, 2, 10)}}),
            "boot.mvp", error);
        ASSERT_TRUE(package) << error;
        ClassSpace::current().add(package);
        // The local package pointer ends with this block, so the checks below rely on what the
        // held definition and the class space keep alive.
        held = ClassSpace::current().symbol("Bg");
    }
    ASSERT_TRUE(held);
    EXPECT_EQ(held->frames, 3);
    // This manifest names no package, so the qualified name has no "assets::" style prefix.
    EXPECT_EQ(held->qualifiedName(), "Bg");
    ASSERT_TRUE(ClassSpace::current().sound("Siren"));
    EXPECT_EQ(ClassSpace::current().sound("Siren")->channels(), 2);
    // Symbols and sounds are looked up separately, so a name exported as one kind is not found as
    // the other.
    EXPECT_FALSE(ClassSpace::current().symbol("Siren"));
    EXPECT_FALSE(ClassSpace::current().sound("Bg"));
}
