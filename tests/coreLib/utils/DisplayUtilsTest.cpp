/*
 * Empties a container of sprites and records their REMOVED events to check the order of removal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "coreLib/utils/DisplayUtils.h"
#include "platform/display/Sprite.h"
#include "tests/support/TestRuntime.h"

using corelib::DisplayUtils;

TEST(DisplayUtils, RemovesEveryChildBottomFirst) {
    testsupport::TestRuntime t;
    auto container = std::make_shared<platform::Sprite>();
    // Listeners append names as children leave, so removal from index 0 upwards gives "abc";
    // taking the topmost child first would give "cba".
    std::string removed;
    for (const char* name : {"a", "b", "c"}) {
        auto child = std::make_shared<platform::Sprite>();
        child->setName(name);
        child->addEventListener(platform::Event::REMOVED,
                                [&removed, name](platform::Event&) { removed += name; });
        container->addChild(child);
    }
    DisplayUtils::removeAllDisplayObjects(*container);
    EXPECT_EQ(container->numChildren(), 0);
    EXPECT_EQ(removed, "abc");

    // An already empty container is accepted too.
    DisplayUtils::removeAllDisplayObjects(*container);
    EXPECT_EQ(container->numChildren(), 0);
}
