/*
 * Finds the bombing beside the current one by its position in the page's list, which neighbour()
 * searches afresh on every call.
 */
#include "games/model/vo/BombingPageVO.h"

#include <algorithm>

namespace games {

std::shared_ptr<BombingVO> BombingPageVO::neighbour(int step) const {
    if (!bombings || !currentBombing_) return nullptr;
    const auto at = std::find(bombings->begin(), bombings->end(), currentBombing_);
    if (at == bombings->end()) return nullptr;
    // Signed, so that step -1 from index 0 gives -1 and is refused below instead of wrapping round
    // to a huge index.
    const auto index = (at - bombings->begin()) + step;
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(bombings->size())) return nullptr;
    return (*bombings)[static_cast<std::size_t>(index)];
}

std::shared_ptr<BombingVO> BombingPageVO::getNextBombing() const {
    return neighbour(1);
}
std::shared_ptr<BombingVO> BombingPageVO::getPrevBombing() const {
    return neighbour(-1);
}

}  // namespace games
