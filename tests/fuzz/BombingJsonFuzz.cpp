// Server answers: a gallery page object, a list of bombings (the own bombings) or one bombing (a
// rating's answer), read as the game reads them.
#include <nlohmann/json.hpp>

#include "games/model/vo/BombingPageVO.h"
#include "games/model/vo/BombingVO.h"
#include "tests/fuzz/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::FuzzRuntime run;
    const auto answer = nlohmann::json::parse(fuzzsupport::FuzzRuntime::text(data, size), nullptr, false);
    if (answer.is_discarded()) return 0;
    if (answer.is_object()) {
        games::BombingPageVO page(answer);
        page.getSpotIds();
        page.toString();
        games::BombingVO bombing(answer);
        bombing.getBombingUrl();
        bombing.toString();
    }
    if (answer.is_array()) {
        games::BombingPageVO list;
        list.hydrateBombingArray(answer);
        list.getPageBombings(2);
        const auto again = list.bombings ? *list.bombings : games::BombingPageVO::Bombings{};
        list.addBombings(again);
    }
    return 0;
}
