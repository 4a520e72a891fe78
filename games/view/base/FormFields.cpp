/*
 * Finds a form's text field or has an empty one made and turned into an input field.
 */
#include "games/view/base/FormFields.h"

#include "games/view/base/DrawnPart.h"
#include "platform/text/TextField.h"

namespace games {

std::shared_ptr<platform::TextField> FormFields::input(platform::DisplayObjectContainer& form,
                                                       const char* name, const platform::Logger& log) {
    // Asked before DrawnPart::of(), which leaves a child of that name either way. A drawn field
    // keeps the type its art gives it.
    const bool drawn = form.getChild<platform::TextField>(name) != nullptr;
    auto field = DrawnPart::of<platform::TextField>(form, name, log);
    if (!drawn) field->setType(platform::TextField::Type::Input);
    return field;
}

}  // namespace games
