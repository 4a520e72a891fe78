#pragma once

#include <string>
#include <vector>

namespace platform {
class Facade;
}

namespace games {

// The wait for train packages that painting and the replays share: the wait box with the text, then,
// one second later, "loadTrains" with the ids and the follow-up notification, which the train loader
// sends once the trains are in.
class TrainWait {
public:
    TrainWait() = delete;

    static void start(platform::Facade& hub, const char* text, std::vector<std::string> ids,
                      const std::string& followUp);
};

}  // namespace games
