/*
 * Finds or supplies a form's input fields and moves the keyboard focus to and from them through
 * the stage.
 */
#include "games/view/base/FormFields.h"

#include "games/view/base/DrawnPart.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

namespace games {

std::shared_ptr<platform::TextField> FormFields::input(platform::DisplayObjectContainer& form,
                                                       const char* name, const platform::Logger& log) {
    const bool drawn = form.getChild<platform::TextField>(name) != nullptr;
    auto field = DrawnPart::of<platform::TextField>(form, name, log);
    if (!drawn) field->setType(platform::TextField::Type::Input);
    return field;
}

void FormFields::focusFirstEmpty(std::initializer_list<platform::TextField*> fields) {
    platform::TextField* chosen = nullptr;
    for (platform::TextField* field : fields) {
        if (!field) continue;
        if (field->text().empty()) {
            chosen = field;
            break;
        }
        // The first non-null field is the fallback; an empty one found later replaces it.
        if (!chosen) chosen = field;
    }
    if (chosen && chosen->stage()) chosen->stage()->setFocus(chosen);
}

void FormFields::releaseFocus(platform::DisplayObjectContainer& form) {
    platform::Stage* stage = form.stage();
    if (!stage) return;
    // Walking up the parents finds a focused field at any depth; focus outside the form stays.
    for (const platform::DisplayObject* o = stage->focus(); o; o = o->parent())
        if (o == &form) return stage->setFocus(nullptr);
}

}  // namespace games
