/*
 * Keeps the factories of code classes by name and hands them out again.
 */
#include "platform/assets/CodeClasses.h"

#include "platform/core/Runtime.h"

namespace platform {

CodeClasses& CodeClasses::current() {
    return Runtime::current().service<CodeClasses>();
}

bool CodeClasses::define(const std::string& name, Factory make, Init init) {
    if (name.empty() || !make) {
        log.error("code class \"{0}\" refused: it needs a name and a factory", name);
        return false;
    }
    if (!classes_.emplace(name, Class{std::move(make), std::move(init)}).second) {
        log.error("code class \"{0}\" is defined already and keeps its first class", name);
        return false;
    }
    return true;
}

const CodeClasses::Class* CodeClasses::find(const std::string& name) const {
    const auto it = classes_.find(name);
    // The pointer survives later definitions, since an unordered_map does not move its elements
    // when it rehashes.
    return it == classes_.end() ? nullptr : &it->second;
}

}  // namespace platform
