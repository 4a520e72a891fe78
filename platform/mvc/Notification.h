#pragma once

#include <any>
#include <string>
#include <typeinfo>

#include "platform/log/Logger.h"

namespace platform {

// A notification of the hub: a name, a body of the notification's one fixed type (or none) and a type
// text.
class Notification {
public:
    Notification(std::string name, std::any body = {}, std::string type = "")
        : name_(std::move(name)), body_(std::move(body)), type_(std::move(type)) {}

    const std::string& name() const { return name_; }
    const std::any& body() const { return body_; }
    const std::string& type() const { return type_; }
    bool hasBody() const { return body_.has_value(); }

    // The body as T, or null when there is none or it is of another type.
    template <class T>
    const T* bodyAs() const {
        return std::any_cast<T>(&body_);
    }
    // As bodyAs, and a body of another type is logged on the receiver's logger.
    template <class T>
    const T* bodyAs(const Logger& log) const {
        const T* typed = std::any_cast<T>(&body_);
        if (!typed && body_.has_value())
            log.warn("notification {0}: body is not of the expected type, ignored", name_);
        return typed;
    }

    std::string toString() const { return "Notification " + name_ + " (type \"" + type_ + "\")"; }

private:
    std::string name_;
    std::any body_;
    std::string type_;
};

}  // namespace platform
