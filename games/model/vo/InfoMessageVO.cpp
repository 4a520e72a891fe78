/*
 * Takes over the text, flags and actions of one message box request and writes them out as text.
 */
#include "games/model/vo/InfoMessageVO.h"

#include <nlohmann/json.hpp>

#include "coreLib/utils/Objects.h"

namespace games {

// The parameters hide the fields of the same name, and message and both actions are empty or
// unspecified once moved from. Code added to the body would have to read the fields through this.
InfoMessageVO::InfoMessageVO(std::string message, bool multiline, bool closeOnClick, bool showOk,
                             bool showCancel, std::int32_t hideDelay, Action okFunction,
                             Action cancelFunction)
    : message(std::move(message)),
      multiline(multiline),
      closeOnClick(closeOnClick),
      showOk(showOk),
      showCancel(showCancel),
      hideDelay(hideDelay),
      okFunction(std::move(okFunction)),
      cancelFunction(std::move(cancelFunction)) {}

std::string InfoMessageVO::toString() const {
    // A callable has no JSON form, so the dump shows only whether an action is set: "function" if
    // it is, null if not.
    const auto action = [](const Action& fn) { return fn ? nlohmann::json("function") : nlohmann::json(); };
    return corelib::Objects::toString({{"message", message},
                                       {"multiline", multiline},
                                       {"closeOnClick", closeOnClick},
                                       {"showOk", showOk},
                                       {"showCancel", showCancel},
                                       {"hideDelay", hideDelay},
                                       {"okFunction", action(okFunction)},
                                       {"cancelFunction", action(cancelFunction)}});
}

}  // namespace games
