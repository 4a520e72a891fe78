#include <cstdio>

#include "platform/core/ManualClock.h"
#include "platform/core/Runtime.h"

int main() {
    platform::Runtime runtime(std::make_shared<platform::ManualClock>());
    int ticks = 0;
    runtime.loop().callEvery(100, [&] { ++ticks; });
    runtime.loop().advance(1000);
    std::printf("web smoke: %d ticks\n", ticks);
    return ticks == 10 ? 0 : 1;
}
