#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/StoreValue.h"

namespace platform {

// The stored form of a key-value store: JSON text (UTF-8) that gives back every value exactly.
//
//   {"format": "murovant-store", "version": 1, "values": {"<key>": <value>, ...}}
//
// A value is plain JSON where JSON can hold it: null, true/false, a finite number, a string (a text
// that is valid UTF-16, zero units included), an array (a list), an object (a record). The rest is an
// object of a single member whose name starts with '$':
//   {"$number": "NaN" | "Infinity" | "-Infinity"}   a number JSON has no form for
//   {"$units": [55296, 97, ...]}                    a text with lone surrogates, as its 16-bit units
//   {"$absent": true}                               absent, inside a list or a record
//   {"$record": {...}}                              a record of one key that starts with '$'
// so an object of one '$' member is always such a form, and any other object is a record. Absent
// values at the top are not written.
class StoreFormat {
public:
    static std::string encode(const StoreValue::Record& values);
    // The values, or none (error says why) for bytes that are no such text.
    static std::optional<StoreValue::Record> decode(std::string_view bytes, std::string& error);
    // The JSON text of one value as encode writes it (for logs and test output).
    static std::string encodeValue(const StoreValue& value);
    // One value from JSON text in the form encodeValue writes (plain JSON reads as itself), or none
    // (error says why).
    static std::optional<StoreValue> decodeValue(std::string_view text, std::string& error);
};

}  // namespace platform
