#include "platform/storage/StoreFormat.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/core/Utf16.h"

namespace platform {

namespace {
using nlohmann::json;

constexpr const char* kFormat = "murovant-store";
constexpr int kVersion = 1;

json tagged(const char* tag, json value) {
    json out = json::object();
    out[tag] = std::move(value);
    return out;
}

bool isTagName(const std::string& key) {
    return !key.empty() && key[0] == '$';
}

// Declared ahead because toJson and encodeMembers call each other for nested records.
json encodeMembers(const StoreValue::Record& members);

json toJson(const StoreValue& value) {
    switch (value.kind()) {
        case StoreValue::Kind::Absent:
            return tagged("$absent", true);
        case StoreValue::Kind::Null:
            return nullptr;
        case StoreValue::Kind::Flag:
            return value.flag();
        case StoreValue::Kind::Number: {
            const double n = value.number();
            if (std::isnan(n)) return tagged("$number", "NaN");
            if (std::isinf(n)) return tagged("$number", n > 0 ? "Infinity" : "-Infinity");
            // Whole numbers are written whole ("-815", not "-815.0"), as readers of the device index
            // expect; beyond 2^53 and for -0 the float form keeps the value exact.
            constexpr double kExactWhole = 9007199254740992.0;  // 2^53
            const bool negativeZero = n == 0 && std::signbit(n);
            if (n == std::trunc(n) && std::abs(n) <= kExactWhole && !negativeZero)
                return static_cast<std::int64_t>(n);
            return n;
        }
        case StoreValue::Kind::Text: {
            const std::u16string units = value.text();
            if (isValidUtf16(units)) return toUtf8(units);
            json list = json::array();
            for (const char16_t u : units)
                list.push_back(static_cast<unsigned>(u));
            return tagged("$units", std::move(list));
        }
        case StoreValue::Kind::List: {
            json list = json::array();
            for (const auto& item : *value.list())
                list.push_back(toJson(item));
            return list;
        }
        case StoreValue::Kind::Record: {
            const auto& members = *value.record();
            json object = encodeMembers(members);
            if (members.size() == 1 && isTagName(members.begin()->first))
                return tagged("$record", std::move(object));
            return object;
        }
    }
    return nullptr;
}

json encodeMembers(const StoreValue::Record& members) {
    json object = json::object();
    for (const auto& [key, item] : members)
        object[key] = toJson(item);
    return object;
}

// An indent of -1 gives a single line, 2 gives a line for each member.
std::string dump(const json& doc, int indent) {
    // Replacing keeps a key that is no valid UTF-8 from aborting the write.
    return doc.dump(indent, ' ', false, json::error_handler_t::replace);
}

// Reads values back, keeping the way to the current value for the error text.
class Decoder {
public:
    // Calls itself for list items, and goes through members for records. On false, error_ is
    // already set and out must not be used.
    bool value(const json& in, StoreValue& out) {
        switch (in.type()) {
            case json::value_t::null:
                out = nullptr;
                return true;
            case json::value_t::boolean:
                out = in.get<bool>();
                return true;
            case json::value_t::number_integer:
            case json::value_t::number_unsigned:
            case json::value_t::number_float:
                // Whole numbers and fractions both end as a double, so 3 and 3.0 give the same
                // value.
                out = in.get<double>();
                return true;
            case json::value_t::string:
                out = StoreValue(in.get_ref<const std::string&>());
                return true;
            case json::value_t::array: {
                StoreValue::List list;
                list.reserve(in.size());
                for (size_t i = 0; i < in.size(); ++i) {
                    // The step is popped only after success. A failure leaves the path as it was,
                    // but fail has by then built its text from it, and the decoder is not used
                    // again.
                    path_.push_back("[" + std::to_string(i) + "]");
                    list.emplace_back();
                    if (!value(in[i], list.back())) return false;
                    path_.pop_back();
                }
                out = std::move(list);
                return true;
            }
            case json::value_t::object:
                // Must come before the record case, or every '$' form would be taken for a record.
                if (in.size() == 1 && isTagName(in.begin().key())) return taggedValue(in, out);
                return record(in, out);
            default:
                return fail("unexpected JSON value");
        }
    }

    bool members(const json& in, StoreValue::Record& out) {
        for (const auto& [key, item] : in.items()) {
            // Only a key that is not first gets a dot, so the parts join to a path such as a[2].b.
            path_.push_back(path_.empty() ? key : "." + key);
            // The member is created first and decoded in place; on failure the half-filled record
            // is dropped by the callers.
            if (!value(item, out[key])) return false;
            path_.pop_back();
        }
        return true;
    }

    // Returns false so that a caller can report and leave in one statement. The path is empty for
    // a value decoded on its own, and the text then has no "value ..." prefix.
    bool fail(const std::string& what) {
        std::string where;
        for (const auto& part : path_)
            where += part;
        error_ = where.empty() ? what : "value " + where + ": " + what;
        return false;
    }

    const std::string& error() const { return error_; }

private:
    // Fills a separate record first, so out changes only when every member was read.
    bool record(const json& in, StoreValue& out) {
        StoreValue::Record fields;
        if (!members(in, fields)) return false;
        out = std::move(fields);
        return true;
    }

    // Expects an object of exactly one member. The name and the type of its body must both fit, so
    // {"$number": 5} ends in the "unknown form" error rather than being read as a record.
    bool taggedValue(const json& in, StoreValue& out) {
        const std::string& tag = in.begin().key();
        const json& body = in.begin().value();
        if (tag == "$number" && body.is_string()) {
            const auto& text = body.get_ref<const std::string&>();
            if (text == "NaN")
                out = std::nan("");
            else if (text == "Infinity")
                out = HUGE_VAL;
            else if (text == "-Infinity")
                out = -HUGE_VAL;
            else
                return fail("unknown number \"" + text + "\"");
            return true;
        }
        if (tag == "$units" && body.is_array()) {
            std::u16string units;
            for (const auto& unit : body) {
                // The parser marks whole numbers without a minus sign as unsigned, so -1 and 1.5
                // are refused here. The range check has to precede the cast, which would turn
                // 65536 into 0.
                if (!unit.is_number_unsigned() || unit.get<unsigned long long>() > 0xFFFF)
                    return fail("a text unit must be a whole number from 0 to 65535");
                units += static_cast<char16_t>(unit.get<unsigned>());
            }
            out = std::move(units);
            return true;
        }
        if (tag == "$absent" && body == true) {
            out = StoreValue();
            return true;
        }
        // Reads the body as a record without the test for forms, which undoes the wrapping:
        // {"$record": {"$a": 1}} gives the record {"$a": 1}.
        if (tag == "$record" && body.is_object()) return record(body, out);
        return fail("unknown form \"" + tag + "\"");
    }

    std::vector<std::string> path_;
    std::string error_;
};
}  // namespace

std::string StoreFormat::encode(const StoreValue::Record& values) {
    // Top-level keys are written as they are, even a single one that starts with '$'; decode
    // relies on this.
    json stored = json::object();
    for (const auto& [key, value] : values)
        if (!value.isAbsent()) stored[key] = toJson(value);
    json doc = {{"format", kFormat}, {"version", kVersion}, {"values", std::move(stored)}};
    return dump(doc, 2) + "\n";
}

std::optional<StoreValue::Record> StoreFormat::decode(std::string_view bytes, std::string& error) {
    // The last argument turns exceptions off, so broken text gives a discarded value instead of a
    // throw.
    const json doc = json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    // Looked up with find: a const operator[] on a missing key is undefined, value() may throw.
    const auto member = [&](const char* key) -> const json* {
        if (!doc.is_object()) return nullptr;
        auto it = doc.find(key);
        return it == doc.end() ? nullptr : &*it;
    };
    const json* format = member("format");
    const json* stored = member("values");
    // Checked before the version, so that foreign JSON is reported as no store file and not as a
    // store of an unknown version.
    if (!format || *format != kFormat || !stored || !stored->is_object()) {
        error = "not a store file";
        return std::nullopt;
    }
    const json* version = member("version");
    if (!version || *version != kVersion) {
        error = "unknown version " + (version ? dump(*version, -1) : std::string("(none)"));
        return std::nullopt;
    }
    Decoder decoder;
    StoreValue::Record values;
    // Calls members and not value, because encode doesn't wrap the top level: a store whose only
    // key is "$a" must read as that key, not as a form.
    if (!decoder.members(*stored, values)) {
        error = decoder.error();
        return std::nullopt;
    }
    return values;
}

std::string StoreFormat::encodeValue(const StoreValue& value) {
    return dump(toJson(value), -1);
}

std::optional<StoreValue> StoreFormat::decodeValue(std::string_view text, std::string& error) {
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    Decoder decoder;
    StoreValue value;
    // Here the text is one value, so an object with a single '$' member is read as a form, unlike
    // the top level of a store.
    if (!decoder.value(doc, value)) {
        error = decoder.error();
        return std::nullopt;
    }
    return value;
}

}  // namespace platform
