/*
 * Steps through a replay's spots clip by clip and starts over after the last. getNext moves the
 * stored position on before it builds a step, so getCurrentBombingVO refers to the step last
 * handed out.
 */
#include "games/model/MovieVO.h"

#include <cstddef>

#include "games/model/vo/SpotVO.h"
#include "games/model/vo/TrainVO.h"
#include "platform/display/MovieClip.h"

namespace games {

namespace {

// The empty list is static because a reference to it is returned.
const TrainVO::Clips& clipsOf(const std::shared_ptr<SpotVO>& spot) {
    static const TrainVO::Clips none;
    return spot && spot->trainVO ? spot->trainVO->getMovies() : none;
}

}  // namespace

// currentSpot reads the member, since the parameter has been moved from by then; spots must stay
// declared ahead of it.
MovieVO::MovieVO(Spots spots, const std::string&, int maxVideos)
    : spots(std::move(spots)),
      currentSpot(this->spots.empty() ? nullptr : this->spots.front()),
      maxVideos(maxVideos) {}

std::shared_ptr<MovieItemVO> MovieVO::getNext() {
    if (spots.empty()) return nullptr;
    const TrainVO::Clips* clips = &clipsOf(currentSpot);
    ++currentMovieId;
    const auto count = static_cast<int>(clips->size());
    // With 5 clips, a maximum of 3 plays 3, while 0 or 8 plays all 5. Without clips the limit is
    // 0, so the search below starts at once.
    const int limit = maxVideos == 0 || maxVideos > count ? count : maxVideos;
    if (currentMovieId >= limit) {
        currentMovieId = 0;
        // One round at most: entries without clips are passed over, and a list of such entries only
        // has no step at all.
        for (std::size_t tried = 0; tried < spots.size(); ++tried) {
            // A single spot wraps to itself and is reshuffled for another round.
            if (++currentSpotId >= static_cast<int>(spots.size())) currentSpotId = 0;
            currentSpot = spots[static_cast<std::size_t>(currentSpotId)];
            if (currentSpot && currentSpot->trainVO) currentSpot->trainVO->shuffle();
            clips = &clipsOf(currentSpot);
            if (!clips->empty()) break;
        }
        if (clips->empty()) {
            log.error("no spot of the replay has a scene clip: nothing to play");
            return nullptr;
        }
    }
    return std::make_shared<MovieItemVO>((*clips)[static_cast<std::size_t>(currentMovieId)],
                                         currentSpot->bitmapData, currentSpot->yPos);
}

std::shared_ptr<BombingVO> MovieVO::getCurrentBombingVO() const {
    return currentSpot ? currentSpot->bombingVO : nullptr;
}

}  // namespace games
