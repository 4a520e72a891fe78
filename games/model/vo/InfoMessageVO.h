#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace games {

// One request to the message box, the body of "SHOW_INFO_MESSEAGE" (as a shared pointer). Only the
// box reads it; the sender keeps no link to it.
class InfoMessageVO {
public:
    using Action = std::function<void()>;

    explicit InfoMessageVO(std::string message, bool multiline = false, bool closeOnClick = false,
                           bool showOk = false, bool showCancel = false, std::int32_t hideDelay = 0,
                           Action okFunction = nullptr, Action cancelFunction = nullptr);

    // A wait message: no button, no click and no hide delay can take it down, only a hide or the
    // next request.
    bool isWaitMessage() const { return !showOk && !showCancel && !closeOnClick && hideDelay == 0; }

    std::string toString() const;

    // Simple HTML.
    std::string message;
    // Wrapped at a width of 300; otherwise the box takes the text's width.
    bool multiline;
    // A click anywhere on the message screen closes the box as OK does.
    bool closeOnClick;
    bool showOk;
    bool showCancel;
    // Milliseconds after the text is put up that the box hides by itself; 0 for never.
    std::int32_t hideDelay;
    // Run when the box is closed by OK or by a click.
    Action okFunction;
    // Run when the box is closed by Cancel.
    Action cancelFunction;
};

}  // namespace games
