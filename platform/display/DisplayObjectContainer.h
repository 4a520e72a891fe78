#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

// A display object with ordered children, bottom first. Adding a child that has a parent moves it.
// Misuse (an index out of range, a child that is not ours, a cycle) is refused and reported by the
// return value; nothing throws.
class DisplayObjectContainer : public DisplayObject {
public:
    // Children that live on (held elsewhere) are left without a parent, free to be added anew.
    ~DisplayObjectContainer() override;

    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    bool addChild(std::shared_ptr<DisplayObject> child);
    // index 0 is the bottom; numChildren() appends.
    bool addChildAt(std::shared_ptr<DisplayObject> child, int index);
    bool removeChild(DisplayObject* child);
    bool removeChild(const std::shared_ptr<DisplayObject>& child) { return removeChild(child.get()); }
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    // Removes the children from begin up to and including end.
    void removeChildren(int begin = 0, int end = std::numeric_limits<int>::max());

    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // The first child with that name, bottom first; null when none.
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    template <class T>
    std::shared_ptr<T> getChild(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    int getChildIndex(const DisplayObject* child) const;
    bool setChildIndex(const DisplayObject* child, int index);
    // True for the container itself and any descendant.
    bool contains(const DisplayObject* object) const;

    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }
    bool isInteractive() const override { return true; }
    // Whether the children take part in hit tests (a button's hit state stands in for its child).
    virtual bool hitTestChildren() const { return true; }

protected:
    Rectangle unclippedBounds() const override;

private:
    static void broadcast(DisplayObject& root, const char* type);

    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool mouseChildren_ = true;
};

}  // namespace platform
