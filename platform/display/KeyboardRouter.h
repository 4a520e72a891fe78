#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace platform {

class DisplayObject;
class Stage;

// Turns the host's keyboard and window-focus input into events on the display tree. Keys and typed
// text go to the object with focus, or to the stage when none has it, and bubble to the stage. A
// press of the pointer gives focus to the nearest object under it that takes focus (a text input
// field), and takes it away otherwise. When the window loses focus, every key still held gets its
// key-up, then the stage hears "deactivate"; regaining focus sends "activate".
class KeyboardRouter {
public:
    explicit KeyboardRouter(Stage& stage);

    // False when a listener cancelled the key, so the host must not act on it itself.
    bool keyDown(std::uint32_t keyCode, bool shift = false, bool ctrl = false, bool alt = false);
    void keyUp(std::uint32_t keyCode, bool shift = false, bool ctrl = false, bool alt = false);
    // False when nothing took the text.
    bool text(const std::string& utf8);
    void windowFocus(bool focused);
    bool windowFocused() const { return windowFocused_; }
    bool isDown(std::uint32_t keyCode) const { return held_.count(keyCode) != 0; }

    // The object that takes keys and text, or null. Focus on an object that has left the stage counts
    // as none.
    DisplayObject* focus() const;
    void setFocus(DisplayObject* object);

private:
    DisplayObject& target() const;

    Stage& stage_;
    std::weak_ptr<DisplayObject> focus_;
    std::set<std::uint32_t> held_;
    bool windowFocused_ = true;
};

}  // namespace platform
