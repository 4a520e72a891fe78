#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform {

// One value of the local key-value store: absent (nothing stored), null, a flag, a number (a double;
// NaN and the infinities included), a text of 16-bit units (any units: zero and lone surrogates
// too), a list, or a record of values by text key. Values are plain values: copying one copies its
// lists and records; list() and record() give the held contents for changes in place.
class StoreValue {
public:
    enum class Kind { Absent, Null, Flag, Number, Text, List, Record };
    using List = std::vector<StoreValue>;
    // Keys are UTF-8.
    using Record = std::map<std::string, StoreValue>;

    StoreValue() = default;
    StoreValue(std::nullptr_t) : data_(nullptr) {}
    StoreValue(bool flag) : data_(flag) {}
    StoreValue(double number) : data_(number) {}
    template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
    StoreValue(I number) : data_(static_cast<double>(number)) {}
    // UTF-8 text; bytes that are no valid UTF-8 become U+FFFD.
    StoreValue(std::string_view utf8);
    StoreValue(const std::string& utf8) : StoreValue(std::string_view(utf8)) {}
    StoreValue(const char* utf8) : StoreValue(std::string_view(utf8)) {}
    StoreValue(std::u16string units) : data_(std::move(units)) {}
    StoreValue(const char16_t* units) : data_(std::u16string(units)) {}
    StoreValue(List list) : data_(std::move(list)) {}
    StoreValue(Record record) : data_(std::move(record)) {}
    // Any other pointer would silently become a flag.
    template <class T>
    StoreValue(T*) = delete;

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isAbsent() const { return kind() == Kind::Absent; }
    bool isNull() const { return kind() == Kind::Null; }
    bool isFlag() const { return kind() == Kind::Flag; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isText() const { return kind() == Kind::Text; }
    bool isList() const { return kind() == Kind::List; }
    bool isRecord() const { return kind() == Kind::Record; }

    // Typed reads: the value when it is of that kind, else the fallback (no conversions).
    bool flag(bool fallback = false) const;
    double number(double fallback = 0) const;
    std::u16string text(std::u16string fallback = {}) const;
    // The text as UTF-8, lone surrogates as U+FFFD.
    std::string utf8(std::string fallback = {}) const;

    // The held list or record, or null when the value is of another kind. A pointer stays valid as
    // long as this value holds that kind.
    List* list() { return std::get_if<List>(&data_); }
    const List* list() const { return std::get_if<List>(&data_); }
    Record* record() { return std::get_if<Record>(&data_); }
    const Record* record() const { return std::get_if<Record>(&data_); }
    // A record's member, absent when this is no record or has no such key.
    const StoreValue& get(const std::string& key) const;

    // Same value in the sense that storing must keep: NaN equals NaN, 0 and -0 differ.
    bool operator==(const StoreValue& other) const;
    bool operator!=(const StoreValue& other) const { return !(*this == other); }

private:
    struct Absent {
        bool operator==(const Absent&) const { return true; }
    };
    // The order is that of Kind.
    std::variant<Absent, std::nullptr_t, bool, double, std::u16string, List, Record> data_;
};

}  // namespace platform
