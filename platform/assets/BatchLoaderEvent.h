#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace platform {

// What a batch loader reports: "progress" after each item that loaded, "error" for each item that
// failed (with the item and why), and "complete" once every item has loaded or failed. Each carries
// the batch's weighted progress at that moment.
class BatchLoaderEvent : public Event {
public:
    static constexpr const char* PROGRESS = "progress";
    static constexpr const char* ERROR = "error";

    BatchLoaderEvent(std::string type, double progress, std::string itemId = {}, std::string address = {},
                     std::string message = {})
        : Event(std::move(type)),
          progress_(progress),
          itemId_(std::move(itemId)),
          address_(std::move(address)),
          message_(std::move(message)) {}

    std::unique_ptr<Event> clone() const override { return cloneAs<BatchLoaderEvent>(); }

    double progress() const { return progress_; }
    // The item the event is about; empty for "complete".
    const std::string& itemId() const { return itemId_; }
    const std::string& address() const { return address_; }
    const std::string& message() const { return message_; }
    std::string toString() const;

private:
    double progress_;
    std::string itemId_;
    std::string address_;
    std::string message_;
};

}  // namespace platform
