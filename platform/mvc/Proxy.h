#pragma once

#include <any>
#include <string>

#include "platform/mvc/Notifier.h"

namespace platform {

// A model registered under a name. Create it with platform::create: a data value given to the
// constructor reaches the data setter from initialize(), so an override of setData sees it.
class Proxy : public Notifier {
public:
    explicit Proxy(std::string name, std::any data = {}) : name_(std::move(name)), data_(std::move(data)) {}

    virtual void initialize() {
        if (data_.has_value()) setData(data_);
    }

    const std::string& getProxyName() const { return name_; }
    const std::any& getData() const { return data_; }
    virtual void setData(std::any data) { data_ = std::move(data); }

    // Run by the hub after the proxy was registered and given its hub.
    virtual void onRegister() {}

private:
    std::string name_;
    std::any data_;
};

}  // namespace platform
