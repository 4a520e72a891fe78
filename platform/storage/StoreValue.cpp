/*
 * Reads and compares the variant behind a stored value. Text is held as 16-bit units, so UTF-8 is
 * converted on the way in and out, and a read of the wrong kind yields the fallback.
 */
#include "platform/storage/StoreValue.h"

#include <cmath>

#include "platform/core/Utf16.h"

namespace platform {

StoreValue::StoreValue(std::string_view utf8) : data_(fromUtf8(utf8)) {}

bool StoreValue::flag(bool fallback) const {
    const bool* held = std::get_if<bool>(&data_);
    return held ? *held : fallback;
}

double StoreValue::number(double fallback) const {
    const double* held = std::get_if<double>(&data_);
    return held ? *held : fallback;
}

std::u16string StoreValue::text(std::u16string fallback) const {
    const std::u16string* held = std::get_if<std::u16string>(&data_);
    return held ? *held : fallback;
}

std::string StoreValue::utf8(std::string fallback) const {
    const std::u16string* held = std::get_if<std::u16string>(&data_);
    return held ? toUtf8(*held) : fallback;
}

const StoreValue& StoreValue::get(const std::string& key) const {
    // One shared absent value, so that a reference can be returned for a missing key and get calls
    // can be chained.
    static const StoreValue absent;
    const Record* members = record();
    if (!members) return absent;
    auto it = members->find(key);
    return it == members->end() ? absent : it->second;
}

bool StoreValue::operator==(const StoreValue& other) const {
    if (kind() != other.kind()) return false;
    if (isNumber()) {
        const double a = number(), b = other.number();
        if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
        // 0 == -0 holds for doubles, so the sign bit tells them apart.
        return a == b && std::signbit(a) == std::signbit(b);
    }
    // Lists and records compare their items through this operator, so the number rules hold at any
    // depth.
    return data_ == other.data_;
}

}  // namespace platform
