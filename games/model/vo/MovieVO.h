#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace games {

class SpotVO;

// The replay playlist: the spots to cycle through and the most scene clips played from one spot
// before it moves on (0: all of them).
class MovieVO {
public:
    static constexpr const char* MODE_NORMAL = "MODE_NORMAL";

    explicit MovieVO(std::vector<std::shared_ptr<SpotVO>> spots, std::string mode = MODE_NORMAL,
                     int maxVideos = 0)
        : spots(std::move(spots)), maxVideos(maxVideos) {
        (void)mode;  // every list plays the same way
    }

    std::vector<std::shared_ptr<SpotVO>> spots;
    int maxVideos = 0;
};

}  // namespace games
