#include "games/model/vo/BombingPageVO.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "coreLib/utils/Objects.h"
#include "games/consts/AppConsts.h"
#include "games/model/vo/BombingVO.h"
#include "platform/core/Numbers.h"

namespace games {

namespace {

std::int32_t wholeNumberOf(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return 0;
    return platform::toInt32(it->get<double>());
}

std::int32_t pagesFor(std::size_t count) {
    const std::size_t per = AppConsts::BOMBINGS_PER_PAGE;
    return static_cast<std::int32_t>((count + per - 1) / per);
}

BombingPageVO::Bombings serverFill(const nlohmann::json& list) {
    BombingPageVO::Bombings bombings;
    if (!list.is_array()) return bombings;
    for (const auto& element : list)
        bombings.push_back(std::make_shared<BombingVO>(element));
    return bombings;
}

}  // namespace

BombingPageVO::BombingPageVO(const nlohmann::json& data) {
    if (!data.is_object()) return;
    pages = wholeNumberOf(data, "pages");
    page = wholeNumberOf(data, "page");
    count = wholeNumberOf(data, "count");
    pageCount = wholeNumberOf(data, "pageCount");
    if (const auto it = data.find("bombings"); it != data.end())
        bombings = std::make_shared<Bombings>(serverFill(*it));
}

void BombingPageVO::hydrateBombingArray(const nlohmann::json& list) {
    bombings = std::make_shared<Bombings>(serverFill(list));
    recount();
}

void BombingPageVO::recount() {
    page = 1;
    count = static_cast<std::int32_t>(bombings->size());
    pages = pagesFor(bombings->size());
}

BombingPageVO::Bombings BombingPageVO::getPageBombings(int n) const {
    if (!bombings || n < 1) return {};
    const std::size_t per = AppConsts::BOMBINGS_PER_PAGE;
    const std::size_t begin = static_cast<std::size_t>(n - 1) * per;
    if (begin >= bombings->size()) return {};
    const std::size_t end = std::min(bombings->size(), begin + per);
    return Bombings(bombings->begin() + static_cast<std::ptrdiff_t>(begin),
                    bombings->begin() + static_cast<std::ptrdiff_t>(end));
}

std::vector<std::string> BombingPageVO::getSpotIds() const {
    std::vector<std::string> ids;
    if (!bombings) return ids;
    for (const auto& bombing : *bombings)
        ids.push_back(bombing->spotId);
    return ids;
}

void BombingPageVO::addBombings(const Bombings& list) {
    if (!bombings) return;
    for (const auto& bombing : list)
        if (bombing && !hasBombing(bombing->id)) bombings->push_back(bombing);
    recount();
}

long BombingPageVO::indexOfCurrent() const {
    if (!bombings || !currentBombing_) return -1;
    const auto it = std::find(bombings->begin(), bombings->end(), currentBombing_);
    return it == bombings->end() ? -1 : static_cast<long>(it - bombings->begin());
}

std::shared_ptr<BombingVO> BombingPageVO::getNextBombing() const {
    const long i = indexOfCurrent();
    if (i < 0 || i + 1 >= static_cast<long>(bombings->size())) return nullptr;
    return (*bombings)[static_cast<std::size_t>(i + 1)];
}

std::shared_ptr<BombingVO> BombingPageVO::getPrevBombing() const {
    const long i = indexOfCurrent();
    if (i <= 0) return nullptr;
    return (*bombings)[static_cast<std::size_t>(i - 1)];
}

std::shared_ptr<BombingVO> BombingPageVO::getBombingById(const std::string& id) const {
    if (!bombings) return nullptr;
    for (const auto& bombing : *bombings)
        if (bombing->id == id) return bombing;
    return nullptr;
}

std::string BombingPageVO::toString() const {
    nlohmann::json dump = {{"pages", pages},
                           {"page", page},
                           {"count", count},
                           {"pageCount", pageCount},
                           {"isBlackbook", isBlackbook}};
    nlohmann::json ids = nlohmann::json::array();
    if (bombings)
        for (const auto& bombing : *bombings)
            ids.push_back(bombing->id);
    dump["bombings"] = bombings ? ids : nlohmann::json(nullptr);
    dump["currentBombing"] = currentBombing_ ? nlohmann::json(currentBombing_->id) : nlohmann::json(nullptr);
    return corelib::Objects::toString(dump);
}

}  // namespace games
