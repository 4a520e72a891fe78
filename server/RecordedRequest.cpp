/*
 * Looks up headers, query fields, form fields and multipart parts by a linear search in stored
 * order, so the first of several equal names wins. Only header names are compared without regard
 * to case.
 */
#include "server/RecordedRequest.h"

#include <strings.h>

namespace server {

namespace {

// Points into the given pairs; null tells an absent name from one with an empty value.
const std::string* find(const RecordedRequest::Pairs& pairs, const std::string& name) {
    for (const auto& [key, value] : pairs)
        if (key == name) return &value;
    return nullptr;
}

}  // namespace

std::string RecordedRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    return {};
}

bool RecordedRequest::hasHeader(const std::string& name) const {
    for (const auto& header : headers)
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0) return true;
    return false;
}

std::string RecordedRequest::queryField(const std::string& name) const {
    const auto* value = find(queryFields, name);
    return value ? *value : std::string();
}

// A pair in formFields wins over a part of the same name. Parts with a file name are passed over,
// as they are uploads.
std::string RecordedRequest::field(const std::string& name) const {
    if (const auto* value = find(formFields, name)) return *value;
    for (const auto& p : parts)
        if (p.name == name && p.filename.empty()) return p.bytes;
    return {};
}

// Follows the same lookup as field(), so the two must change together.
bool RecordedRequest::hasField(const std::string& name) const {
    if (find(formFields, name)) return true;
    for (const auto& p : parts)
        if (p.name == name && p.filename.empty()) return true;
    return false;
}

// Unlike field(), this also finds uploads. The pointer holds only while parts is unchanged.
const RecordedRequest::Part* RecordedRequest::part(const std::string& name) const {
    for (const auto& p : parts)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace server
