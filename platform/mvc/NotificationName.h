#pragma once

#include <any>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform {

// A notification's name with the type of its body, so that the compiler checks what is sent under it
// and what is read from it. Body is void for a notification without a body, one type, or a
// std::variant of the kinds where a notification takes several; the hub carries the kind that was
// sent, never the variant. Any notification may go without a body, and readers see none then.
// Names stay texts for everything else (interest lists, comparisons, type texts naming a follow-up);
// a plain text name sends and reads untyped, as code without a catalogue entry does.
template <class Body = void>
class NotificationName {
public:
    using BodyType = Body;

    constexpr explicit NotificationName(const char* name) : name_(name) {}

    constexpr const char* c_str() const { return name_; }
    operator std::string() const { return name_; }
    constexpr operator std::string_view() const { return name_; }
    friend constexpr bool operator==(const NotificationName& name, std::string_view text) {
        return text == name.name_;
    }

private:
    const char* name_;
};

// What stands for "no body" in a send: nothing, or "{}" before a type text.
using NoBody = std::monostate;

// K is one of the kinds of body that Body allows.
template <class K, class Body>
inline constexpr bool isBodyKind = std::is_same_v<K, Body>;
template <class K, class... Kinds>
inline constexpr bool isBodyKind<K, std::variant<Kinds...>> = (std::is_same_v<K, Kinds> || ...);
template <class K>
inline constexpr bool isBodyKind<K, void> = false;

// What a sender may give for a notification whose body type is Body: nothing, or a value of one of
// its kinds (exactly: no conversion turns one body into another).
template <class Arg, class Body>
concept BodyFor =
    std::is_same_v<std::remove_cvref_t<Arg>, NoBody> || isBodyKind<std::remove_cvref_t<Arg>, Body>;
// Anything else: what typed sends refuse.
template <class Arg, class Body>
concept NotBodyFor = !BodyFor<Arg, Body>;

template <class T>
inline constexpr bool isVariant = false;
template <class... Kinds>
inline constexpr bool isVariant<std::variant<Kinds...>> = true;

// What a reader may ask for: the one kind (K void), or, where there are several, the kind K names.
template <class Body, class K>
concept ReadableAs = (std::is_void_v<K> && !std::is_void_v<Body> && !isVariant<Body>) || isBodyKind<K, Body>;
template <class K, class Body>
using BodyKind = std::conditional_t<std::is_void_v<K>, Body, K>;

// The carried body is of one of the kinds (the tag only picks the overload).
template <class Body>
bool carriesKindOf(const std::any& body, const Body*) {
    return std::any_cast<Body>(&body) != nullptr;
}
template <class... Kinds>
bool carriesKindOf(const std::any& body, const std::variant<Kinds...>*) {
    return ((std::any_cast<Kinds>(&body) != nullptr) || ...);
}

// The body as the hub carries it.
template <class Arg>
std::any packBody(Arg&& body) {
    if constexpr (std::is_same_v<std::remove_cvref_t<Arg>, NoBody>)
        return {};
    else
        return std::any(std::forward<Arg>(body));
}

}  // namespace platform
