#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/log/Logger.h"

namespace platform {
class TextField;
}

namespace games {

// The input fields of the drawn forms (welcome screen, login dialog).
class FormFields {
public:
    FormFields() = delete;

    // The drawn input field of that name; without one (logged) an empty input field added to the
    // form, so the form still works and its checks still see an empty text.
    static std::shared_ptr<platform::TextField> input(platform::DisplayObjectContainer& form,
                                                      const char* name, const platform::Logger& log);
};

}  // namespace games
