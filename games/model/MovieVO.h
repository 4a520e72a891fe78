#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/model/vo/MovieItemVO.h"
#include "platform/log/Logger.h"

namespace games {

class BombingVO;
class SpotVO;

// A replay's playlist: it cycles through its spots without end, playing the scene clips of each
// spot's train record (at most maxVideos of them, 0 for all) with the spot's picture, and reshuffles a
// train record's clips whenever its spot's turn comes again. Copies of one spot share one train record,
// so moving to the next copy reshuffles the list the previous copy played.
class MovieVO {
public:
    static constexpr const char* MODE_NORMAL = "MODE_NORMAL";

    using Spots = std::vector<std::shared_ptr<SpotVO>>;

    // The mode is not kept: every list plays the same way.
    explicit MovieVO(Spots spots, const std::string& mode = MODE_NORMAL, int maxVideos = 0);

    // The next step. An entry without scene clips has none to give and is passed over; null when no
    // entry has any.
    std::shared_ptr<MovieItemVO> getNext();
    // The bombing record of the entry that the last step came from; null when it carries none.
    std::shared_ptr<BombingVO> getCurrentBombingVO() const;

    Spots spots;
    int currentSpotId = 0;
    std::shared_ptr<SpotVO> currentSpot;
    // -1 until the first step, so that step is clip 0.
    int currentMovieId = -1;
    int maxVideos = 0;

private:
    platform::Logger log{"games.model::MovieVO"};
};

}  // namespace games
