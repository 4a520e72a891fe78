#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace games {

class BombingVO;

// One gallery page of up to 12 bombings and the bombing the detail screen shows on it.
class BombingPageVO {
public:
    using Bombings = std::vector<std::shared_ptr<BombingVO>>;

    void setCurrentBombing(std::shared_ptr<BombingVO> bombing) { currentBombing_ = std::move(bombing); }
    const std::shared_ptr<BombingVO>& getCurrentBombing() const { return currentBombing_; }
    // The neighbours of the current bombing in the list, found by identity; null at the ends.
    std::shared_ptr<BombingVO> getNextBombing() const;
    std::shared_ptr<BombingVO> getPrevBombing() const;
    bool hasNext() const { return getNextBombing() != nullptr; }
    bool hasPrev() const { return getPrevBombing() != nullptr; }

    std::int32_t pages = 0;
    std::int32_t page = 0;
    std::int32_t count = 0;
    std::int32_t pageCount = 0;
    std::shared_ptr<Bombings> bombings;
    bool isBlackbook = false;

private:
    std::shared_ptr<BombingVO> neighbour(int step) const;

    std::shared_ptr<BombingVO> currentBombing_;
};

}  // namespace games
