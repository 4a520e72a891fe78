#pragma once

#include <memory>
#include <utility>

namespace platform {

// Two-step creation for classes whose base calls virtual hooks: a base constructor cannot reach a
// subclass's override, so the hooks run from initialize() once the object is complete.
template <class T, class... A>
std::shared_ptr<T> create(A&&... args) {
    auto object = std::make_shared<T>(std::forward<A>(args)...);
    object->initialize();
    return object;
}

}  // namespace platform
