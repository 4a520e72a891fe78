#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "platform/display/MovieClip.h"
#include "platform/log/Logger.h"

namespace platform {

// The code classes that drawn children can be made of, by the name a package's "class" gives
// (PoliceLights, TabBarView): a package holds no code, so the game defines its classes here. There is
// one per Runtime, made on first use. Objects are made in two steps: made, then, once their symbol's
// children are in them and they have their name, initialised.
class CodeClasses {
public:
    using Factory = std::function<std::shared_ptr<MovieClip>()>;
    using Init = std::function<void(MovieClip&)>;
    struct Class {
        Factory make;
        Init init;  // may be empty
    };

    // The code classes of the current Runtime.
    static CodeClasses& current();

    // T is a clip made with its default constructor; its initialize(), if it has one, is the second
    // step. A name defined before keeps its first class (false, logged), as names in the class space do.
    template <class T>
    bool define(const std::string& name) {
        static_assert(std::is_base_of_v<MovieClip, T>, "code classes of drawn children are clips");
        Init init;
        if constexpr (requires(T & object) { object.initialize(); })
            init = [](MovieClip& object) { static_cast<T&>(object).initialize(); };
        return define(
            name, [] { return std::make_shared<T>(); }, std::move(init));
    }
    bool define(const std::string& name, Factory make, Init init = nullptr);

    // The class of that name, or null.
    const Class* find(const std::string& name) const;

private:
    std::unordered_map<std::string, Class> classes_;
    Logger log{"platform.assets::CodeClasses"};
};

}  // namespace platform
