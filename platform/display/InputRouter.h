#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {

class DisplayObject;
class Sprite;
class Stage;

// Turns the host's pointer input (stage pixels) into mouse events on the display tree: press, move
// and release go to the target under the pointer (see HitTester) and bubble to the stage, so the
// stage hears every release, also one outside the pressed object or outside the stage; a release on
// the object that was pressed is a click; over, out, roll over and roll out follow the pointer from
// object to object. It also moves the sprite being dragged and tells whether the hand cursor shows.
class InputRouter {
public:
    explicit InputRouter(Stage& stage) : stage_(stage) {}

    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    // The pointer left the stage: everything it was over is rolled out.
    void leave();

    Point pointer() const { return pointer_; }
    bool buttonDown() const { return buttonDown_; }
    // Whether the object under the pointer asks for the hand cursor.
    bool wantsHandCursor() const;

    // The sprite follows the pointer, keeping its offset to it (or centred on it with lockCenter),
    // its position held inside bounds (parent coordinates), until stopDrag.
    void startDrag(Sprite& sprite, bool lockCenter, std::optional<Rectangle> bounds);
    void stopDrag();
    Sprite* dragged() const;

private:
    void moveTo(double x, double y);
    // Finds the target at the pointer and sends over and out events when it changed.
    std::shared_ptr<DisplayObject> updateOver();
    void dispatch(DisplayObject& target, const char* type, bool bubbles, DisplayObject* related = nullptr);
    void drag();

    Stage& stage_;
    Point pointer_;
    bool buttonDown_ = false;
    bool inside_ = false;
    // The target under the pointer and its ancestors, innermost first (the stage left out).
    std::vector<std::weak_ptr<DisplayObject>> overChain_;
    std::weak_ptr<DisplayObject> pressed_;
    std::weak_ptr<DisplayObject> dragged_;
    Point dragOffset_;
    std::optional<Rectangle> dragBounds_;
};

}  // namespace platform
