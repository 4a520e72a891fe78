#pragma once

#include <initializer_list>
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
    // Gives the keyboard's focus to the first empty field, else to the first: what is typed at a box
    // that has just opened goes into it, never to the screens below. Fields off the stage take none.
    static void focusFirstEmpty(std::initializer_list<platform::TextField*> fields);
    // Takes the focus from a field inside the form that goes out of sight, so it gets no more keys.
    static void releaseFocus(platform::DisplayObjectContainer& form);
};

}  // namespace games
