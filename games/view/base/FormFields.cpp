#include "games/view/base/FormFields.h"

#include "platform/text/TextField.h"

namespace games {

std::shared_ptr<platform::TextField> FormFields::input(platform::DisplayObjectContainer& form,
                                                       const char* name, const platform::Logger& log) {
    if (auto field = form.getChild<platform::TextField>(name)) return field;
    log.error("the form has no input field {0}: an empty one takes its place", name);
    auto field = std::make_shared<platform::TextField>();
    field->setName(name);
    field->setType(platform::TextField::Type::Input);
    form.addChild(field);
    return field;
}

}  // namespace games
