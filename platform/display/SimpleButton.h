#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"

namespace platform {

// A button with a display object per state: up, over (pointer on it), down (pressed on it, pointer
// still on it), and a hit state whose shape is where it takes the pointer (none: the shown state's).
// The shown state is the button's one child. A disabled button stays up and shows no hand cursor, but
// still dispatches its mouse events; set mouseEnabled as well to make it ignore the pointer.
class SimpleButton : public DisplayObjectContainer {
public:
    enum class State { Up, Over, Down };

    explicit SimpleButton(std::shared_ptr<DisplayObject> upState = nullptr,
                          std::shared_ptr<DisplayObject> overState = nullptr,
                          std::shared_ptr<DisplayObject> downState = nullptr,
                          std::shared_ptr<DisplayObject> hitTestState = nullptr);

    const std::shared_ptr<DisplayObject>& upState() const { return up_; }
    const std::shared_ptr<DisplayObject>& overState() const { return over_; }
    const std::shared_ptr<DisplayObject>& downState() const { return down_; }
    const std::shared_ptr<DisplayObject>& hitTestState() const { return hit_; }
    void setUpState(std::shared_ptr<DisplayObject> s);
    void setOverState(std::shared_ptr<DisplayObject> s);
    void setDownState(std::shared_ptr<DisplayObject> s);
    void setHitTestState(std::shared_ptr<DisplayObject> s) { hit_ = std::move(s); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }
    State state() const;

    bool hitTestChildren() const override { return false; }
    bool hitTestContent(const Point& p) const override;

private:
    void show();

    std::shared_ptr<DisplayObject> up_, over_, down_, hit_;
    bool enabled_ = true;
    bool useHandCursor_ = true;
    bool pointerOn_ = false;
    bool pressed_ = false;
    // The stage's next release, after a press.
    Subscription releaseWait_;
};

}  // namespace platform
