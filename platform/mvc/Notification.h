#pragma once

#include <any>
#include <string>

#include "platform/log/Logger.h"
#include "platform/mvc/NotificationName.h"

namespace platform {

// A notification of the hub: a name, a body (or none) and a type text.
class Notification {
public:
    Notification(std::string name, std::any body = {}, std::string type = "")
        : name_(std::move(name)), body_(std::move(body)), type_(std::move(type)) {}

    const std::string& name() const { return name_; }
    const std::any& body() const { return body_; }
    const std::string& type() const { return type_; }
    bool hasBody() const { return body_.has_value(); }

    // The body as the catalogue entry `name` types it: its one kind, or the kind K where it has
    // several. Null when there is none or it is of another kind; only a sender without the entry can
    // have sent a body of none of the entry's kinds, and the second form logs that.
    template <class K = void, ReadableAs<K> Body>
    const BodyKind<K, Body>* bodyAs(const NotificationName<Body>&) const {
        return std::any_cast<BodyKind<K, Body>>(&body_);
    }
    template <class K = void, ReadableAs<K> Body>
    const BodyKind<K, Body>* bodyAs(const NotificationName<Body>&, const Logger& log) const {
        const auto* typed = std::any_cast<BodyKind<K, Body>>(&body_);
        if (!typed && body_.has_value() && !carriesKindOf(body_, static_cast<const Body*>(nullptr)))
            warnOfOtherBody(log);
        return typed;
    }

    // Untyped reads, for code without a catalogue entry: the body as T, or null when there is none or
    // it is of another type; the second form logs a body of another type.
    template <class T>
    const T* bodyAs() const {
        return std::any_cast<T>(&body_);
    }
    template <class T>
    const T* bodyAs(const Logger& log) const {
        const T* typed = std::any_cast<T>(&body_);
        if (!typed && body_.has_value()) warnOfOtherBody(log);
        return typed;
    }

    std::string toString() const { return "Notification " + name_ + " (type \"" + type_ + "\")"; }

private:
    void warnOfOtherBody(const Logger& log) const {
        log.warn("notification {0}: body is not of the expected type, ignored", name_);
    }

    std::string name_;
    std::any body_;
    std::string type_;
};

}  // namespace platform
