#include <cstdio>

#include "platform/core/ManualClock.h"
#include "platform/core/Runtime.h"
#include "platform/xml/XmlDocument.h"

int main() {
    platform::Runtime runtime(std::make_shared<platform::ManualClock>());
    int ticks = 0;
    runtime.loop().callEvery(100, [&] { ++ticks; });
    runtime.loop().advance(1000);
    std::printf("web smoke: %d ticks\n", ticks);
    // The XML parser leaves a parse error by longjmp, which the web build must support.
    const auto broken = platform::XmlDocument::parse("<data><spot></data>");
    const auto fine = platform::XmlDocument::parse("<data><spot id=\"a\"/></data>");
    std::printf("web smoke: %s\n", broken.error().c_str());
    const bool xmlOk =
        !broken.ok() && !broken.error().empty() && fine.root().child("spot").attribute("id").text() == "a";
    return ticks == 10 && xmlOk ? 0 : 1;
}
