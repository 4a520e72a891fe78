#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace corelib {

// Readable dumps of values for log lines and the toString() of value records. Nothing reads them back.
class Objects {
public:
    Objects() = delete;

    // A text, number or flag as itself between double quotes; null as null; a list as "[ " + its
    // elements in the one-line form, joined by ", " and a line break, + " ]"; a record as "{ " + one
    // "\"key\" : value" entry per key, joined the same way, + " }". Lists and records end with a line
    // break. The one-line form is the same without line breaks.
    static std::string toString(const nlohmann::json& value, bool oneLine = false);
};

}  // namespace corelib
