#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace games {

class BombingVO;

// One page of up to 12 bombings of a gallery, with the page numbers of the whole list around it and
// the bombing the detail screen steps through. The list is shared by pointer: the replay picture
// loader recognises a page it has loaded by the identity of this list.
class BombingPageVO {
public:
    using Bombings = std::vector<std::shared_ptr<BombingVO>>;

    // Every field at its default, no list.
    BombingPageVO() = default;
    // From a server page object: pages, page, count and pageCount as whole numbers (a fraction cut,
    // a missing key 0) and, when it holds "bombings", each element by the server fill.
    explicit BombingPageVO(const nlohmann::json& data);

    // The whole list from server bombing objects: page 1, count its length, pages count / 12 rounded up.
    void hydrateBombingArray(const nlohmann::json& list);
    // Bombings (n - 1) x 12 up to n x 12, fewer at the end, none beyond it.
    Bombings getPageBombings(int n) const;
    // The spotId of every bombing in page order, repeats included.
    std::vector<std::string> getSpotIds() const;
    // Appends each bombing whose id the list does not hold yet (also against those appended before it),
    // then page 1 and count and pages of the new length. A page without a list ignores the call.
    void addBombings(const Bombings& list);

    void setCurrentBombing(std::shared_ptr<BombingVO> bombing) { currentBombing_ = std::move(bombing); }
    const std::shared_ptr<BombingVO>& getCurrentBombing() const { return currentBombing_; }
    // The neighbours of the current bombing, found by identity; null at the ends or when the current
    // bombing is not in the list.
    std::shared_ptr<BombingVO> getNextBombing() const;
    std::shared_ptr<BombingVO> getPrevBombing() const;
    bool hasNext() const { return getNextBombing() != nullptr; }
    bool hasPrev() const { return getPrevBombing() != nullptr; }
    bool hasBombing(const std::string& id) const { return getBombingById(id) != nullptr; }
    std::shared_ptr<BombingVO> getBombingById(const std::string& id) const;

    std::string toString() const;

    std::int32_t pages = 0;
    std::int32_t page = 0;
    std::int32_t count = 0;
    std::int32_t pageCount = 0;
    std::shared_ptr<Bombings> bombings;
    // Set by the gallery when it opens a bombing of this page; the detail screen then offers no rating.
    bool isBlackbook = false;

private:
    // The position of the current bombing in the list, or -1.
    long indexOfCurrent() const;
    void recount();

    std::shared_ptr<BombingVO> currentBombing_;
};

}  // namespace games
