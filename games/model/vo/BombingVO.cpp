#include "games/model/vo/BombingVO.h"

#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "coreLib/utils/DateUtils.h"
#include "coreLib/utils/JsonValues.h"
#include "coreLib/utils/Objects.h"
#include "games/consts/AppConsts.h"
#include "platform/core/Numbers.h"
#include "platform/storage/StoreValue.h"

namespace games {

namespace {

using corelib::JsonValues;
using nlohmann::json;

// A number given as a number or as numeric text; 0 when missing or no number.
double numberOf(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) return 0;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) {
        const double value = platform::parseNumber(it->get<std::string>());
        // Only NaN differs from itself, so text that parseNumber answers with NaN counts as 0.
        return value == value ? value : 0;
    }
    return 0;
}

// The leading decimal integer of the text, read as parseInt does (blanks, a sign, then digits up to
// the first other character); 0 when it has none.
std::int32_t leadingDecimal(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Gathered in a double, because a long run of digits would overflow a signed integer, which is
    // undefined; toInt32 narrows it at the end. The text " -12ab" gives -12.
    double value = 0;
    bool anyDigit = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        anyDigit = true;
    }
    return anyDigit ? platform::toInt32(negative ? -value : value) : 0;
}

// The size variant of a whole address: its first "original" replaced.
std::string variant(const std::string& address, const std::string& size) {
    static const std::string original = "original";
    const std::size_t at = address.find(original);
    // An address without the word is returned unchanged, so its medium and small variants equal
    // the full address. With size "small", "a/original/7.png" becomes "a/small/7.png".
    if (at == std::string::npos) return address;
    return address.substr(0, at) + size + address.substr(at + original.size());
}

// An address that already holds the scheme, anywhere in it, is left as it is, so that it is not
// prefixed twice.
std::string withFileScheme(const std::string& address) {
    return address.find("file://") == std::string::npos ? "file://" + address : address;
}

}  // namespace

BombingVO::BombingVO(const json& data) {
    if (!data.is_object()) return;
    id = JsonValues::textOf(data, "id");
    // A missing picture stays missing rather than becoming the bare base path.
    const auto address = [&data](const char* key) {
        const std::string path = JsonValues::textOf(data, key);
        return path.empty() ? path : AppConsts::IMAGE_BASE_PATH + path;
    };
    image = address("image");
    imageMixed = address("image_mixed");
    assetsId = "bombing_" + id;
    imageMedium = variant(image, "medium");
    imageSmall = variant(image, "small");
    imageMixedMedium = variant(imageMixed, "medium");
    imageMixedSmall = variant(imageMixed, "small");
    spotId = JsonValues::textOf(data, "spotId");
    createdAt = JsonValues::textOf(data, "created_at");
    rateScore = platform::toInt32(numberOf(data, "rateScore"));
    numberOfRates = platform::toInt32(numberOf(data, "number_of_rates"));
    ratingAverage = numberOf(data, "rating_average");
    hasRating = JsonValues::isTrue(data, "has_rating");
    published = JsonValues::isTrue(data, "published");
    username = JsonValues::textOf(data, "username");
    // The user's name wins when the object has one; without it the plain name stays.
    const auto user = data.find("user");
    if (user != data.end() && user->is_object()) {
        const auto name = user->find("username");
        if (name != user->end() && !name->is_null()) username = JsonValues::textOf(*user, "username");
    }
    userId = leadingDecimal(JsonValues::textOf(data, "user_id"));
    fromServer = true;
}

void BombingVO::hydrateFromSO(const platform::StoreValue& record) {
    const platform::StoreValue& storedId = record.get("id");
    id = storedId.isNumber() ? platform::formatNumber(storedId.number()) : storedId.utf8();
    assetsId = "bombing_" + id;
    image = withFileScheme(record.get("image").utf8());
    imageMixed = withFileScheme(record.get("imageMixed").utf8());
    imageMixedMedium = withFileScheme(record.get("imageMixedMedium").utf8());
    imageMixedSmall = withFileScheme(record.get("imageMixedSmall").utf8());
    spotId = record.get("spotId").utf8();
    username = record.get("username").utf8();
    // A stamp the system clock can't hold (its ticks are nanoseconds with libstdc++, about 292 years
    // either side of 1970) counts as 0, so the conversion never overflows.
    using Moment = corelib::DateUtils::Moment;
    static const double limit = static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Moment::duration::max()).count());
    const double stamp = record.get("createdAtTimeStamp").number(0);
    const auto ms = std::chrono::milliseconds(std::abs(stamp) < limit ? static_cast<std::int64_t>(stamp) : 0);
    createdAt = corelib::DateUtils::getDateTime(Moment(std::chrono::duration_cast<Moment::duration>(ms)));
}

std::string BombingVO::getBombingUrl() const {
    std::string path = BOMBING_URL;
    // The placeholder must stay in BOMBING_URL: without it find() gives npos and replace() throws.
    // The 4 is the length of "%ID%", so id "57" turns the path into "/bombings/57".
    path.replace(path.find("%ID%"), 4, id);
    return AppConsts::IMAGE_SERVER_BASE_PATH() + path;
}

std::string BombingVO::toString() const {
    json dump = {{"hasRating", hasRating},
                 {"createdAt", createdAt},
                 {"spotId", spotId},
                 {"alternativeSpotId", alternativeSpotId},
                 {"id", id},
                 {"assetsId", assetsId},
                 {"image", image},
                 {"imageMedium", imageMedium},
                 {"imageSmall", imageSmall},
                 {"imageMixed", imageMixed},
                 {"imageMixedMedium", imageMixedMedium},
                 {"imageMixedSmall", imageMixedSmall},
                 {"username", username},
                 {"userId", userId},
                 {"rateScore", rateScore},
                 {"numberOfRates", numberOfRates},
                 {"ratingAverage", ratingAverage},
                 {"fromServer", fromServer},
                 {"published", published},
                 {"imagePosition", nullptr}};
    // Stays null while no position is set, so the dump tells an unset position from one at 0, 0
    // with no size.
    if (imagePosition)
        dump["imagePosition"] = {{"x", imagePosition->x},
                                 {"y", imagePosition->y},
                                 {"width", imagePosition->width},
                                 {"height", imagePosition->height}};
    return corelib::Objects::toString(dump);
}

std::int32_t BombingVO::makeDeviceId(std::int64_t msSince1970) {
    // Going through uint32 keeps just the low 32 bits. For 1700000000000 they are 3487918080,
    // which reads as -807049216 and is returned as it is; for 1702000000000 they are 1192950784,
    // returned as -1192950784.
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(msSince1970));
    if (low == 0) return -1;
    // Only a positive value is negated, which always fits. Negating the lowest int32 would
    // overflow, so negative values pass through.
    return low > 0 ? -low : low;
}

std::int32_t BombingVO::serverId(const std::string& id) {
    // "57" gives 57, while "-807049216" and an empty id both give 0.
    const std::int32_t value = leadingDecimal(id);
    return value < 0 ? 0 : value;
}

}  // namespace games
