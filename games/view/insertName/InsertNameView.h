#pragma once

#include <memory>
#include <string>

#include "coreLib/baseClasses/View.h"

namespace platform {
class SimpleButton;
class TextField;
}  // namespace platform

namespace games {

// The guest's name box, the drawn symbol "InsertNameView" (children `bg`, `messageTxt`, `usernameTxt`,
// `okBtn`, `cancelBtn`), the topmost screen. Unscaled, its origin on the stage's centre and its `bg`
// over the whole stage. It opens with the keyboard's focus in the name field; the field's drawn text
// stays until the writer presses or types at it, and counts as a name when left untouched (a focus
// the writer gives the field empties it). OK with a name raises InsertUsernameEvent "SET" and hides the
// box; Cancel hides the box and sends the view request "bombingIsUncool". Starts invisible; create
// with platform::create.
class InsertNameView : public corelib::View {
public:
    static constexpr const char* SYMBOL = "InsertNameView";

    InsertNameView();
    void initialize();

    // Visible at opacity 0, then a fade in over 0.4 s; the name field takes the focus.
    void show() override;
    // Invisible at once; the field gives the focus back.
    void hide() override;

    // The name field's text as drawn.
    const std::string& defaultText() const { return defaultText_; }
    const std::shared_ptr<platform::TextField>& usernameTxt() const { return usernameTxt_; }
    const std::shared_ptr<platform::SimpleButton>& okBtn() const { return okBtn_; }
    const std::shared_ptr<platform::SimpleButton>& cancelBtn() const { return cancelBtn_; }

private:
    void onAddedToStage();
    void place();
    void ok();
    void cancel();
    // Empties the field while it shows its drawn text.
    void clearDefault();

    std::shared_ptr<platform::DisplayObject> bg_;
    std::shared_ptr<platform::TextField> usernameTxt_;
    std::shared_ptr<platform::SimpleButton> okBtn_;
    std::shared_ptr<platform::SimpleButton> cancelBtn_;
    std::string defaultText_;
    bool focusingOnOpen_ = false;
    // On the stage it first joined.
    platform::Subscription resizeListener_;
};

}  // namespace games
