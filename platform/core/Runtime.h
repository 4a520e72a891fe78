#pragma once

#include <cassert>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "platform/core/Random.h"
#include "platform/core/RunLoop.h"

namespace platform {

// One run of the program: its run loop, random source and the host's services (HTTP, files, store,
// URL opener, ...), found by their interface type. Creating a Runtime makes it the current one until
// it is destroyed, when the one before it becomes current again; tests make their own.
class Runtime {
public:
    explicit Runtime(std::shared_ptr<Clock> clock);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current() {
        assert(current_ && "no platform::Runtime is installed");
        return *current_;
    }
    static Runtime* currentOrNull() { return current_; }

    RunLoop& loop() { return loop_; }
    Random& random() { return random_; }

    // Replaces the service of interface S.
    template <class S>
    void provide(std::shared_ptr<S> service) {
        services_[std::type_index(typeid(S))] = std::move(service);
    }
    // The service of interface S, or null when the host gave none.
    template <class S>
    S* find() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }
    // The service of type S, made from the arguments and provided on first use (the run's class space,
    // its tween engine).
    template <class S, class... A>
    S& service(A&&... args) {
        if (S* existing = find<S>()) return *existing;
        auto made = std::make_shared<S>(std::forward<A>(args)...);
        provide<S>(made);
        return *made;
    }
    template <class S>
    std::shared_ptr<S> shared() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : std::static_pointer_cast<S>(it->second);
    }

private:
    RunLoop loop_;
    Random random_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    Runtime* previous_;
    static Runtime* current_;
};

}  // namespace platform
