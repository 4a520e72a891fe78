#pragma once

#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {

class DisplayObjectContainer;
class Stage;

// A node of the retained display tree. Display objects are owned by shared pointers (a container owns
// its children); the parent link is a plain pointer that the container keeps right.
class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    std::shared_ptr<DisplayObject> sharedFromThis() {
        return std::static_pointer_cast<DisplayObject>(shared_from_this());
    }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    DisplayObjectContainer* parent() const { return parent_; }
    // The stage this object is shown on, or null when it is not in the stage's tree.
    Stage* stage() const;

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v);
    void setY(double v);
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v) {
        setScaleX(v);
        setScaleY(v);
    }
    // Degrees, clockwise.
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    double alpha() const { return alpha_; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v);

    // Width and height of the bounds in the parent's coordinates; setting one scales to match.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    // Whether pointer input reaches this object.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }

    // Local coordinates to the parent's.
    Matrix localMatrix() const;
    // Local coordinates to the coordinates of the tree's root (the stage when on stage).
    Matrix concatenatedMatrix() const;
    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;
    // Bounds of this object and its children in the coordinates of space (null: the root's).
    Rectangle getBounds(const DisplayObject* space) const;
    // Bounds of what this object draws itself, in its own coordinates (children excluded).
    virtual Rectangle contentBounds() const { return {}; }
    // Bounds of the object and all its descendants in its own coordinates.
    virtual Rectangle localBounds() const { return contentBounds(); }

    // Runs "enterFrame" on every display object that listens to it; called once per stage frame.
    static void broadcastEnterFrame();

protected:
    EventDispatcher* eventParent() const override;
    void listenersChanged(const std::string& type) override;
    // Called whenever a field that changes how the object looks changes.
    virtual void invalidate() {}

private:
    friend class DisplayObjectContainer;

    std::string name_;
    DisplayObjectContainer* parent_ = nullptr;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool inFrameList_ = false;
};

}  // namespace platform
