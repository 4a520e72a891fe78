/*
 * Keeps an ordered list of children and each child's parent pointer in step, and tells listeners
 * when a child comes or goes. Adding ends in addChildAt and removing in removeChildAt; addChildAt
 * also removes the child from its former parent, so a move fires the removal events first. Removal
 * events go out while the child is still linked, the adding ones once it is linked. Listeners run
 * inside these calls and may change the tree.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/display/Stage.h"
#include "platform/render/DamageTracker.h"

namespace platform {

// The parent link is a plain pointer, so a child that outlives the container would otherwise point
// at freed memory. No removal events are sent here.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (const auto& child : children_)
        child->parent_ = nullptr;
}

bool DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    // A child that is already here leaves its old place first, so the end is one lower: with A, B,
    // C, adding A again gives index 2 and the order B, C, A.
    const int end = numChildren() - (child && child->parent() == this ? 1 : 0);
    return addChildAt(std::move(child), end);
}

// The index is the place in the list after the child has left its former parent. A refused call
// returns before anything changes, so the child stays where it was.
bool DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child || child.get() == this) return false;
    if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get());
        asContainer && asContainer->contains(this))
        return false;  // would make a cycle
    if (child->parent_) {
        const bool same = child->parent_ == this;
        const int limit = numChildren() - (same ? 1 : 0);
        if (index < 0 || index > limit) return false;
        // The shared pointer in the parameter keeps the child alive when its old parent lets go of
        // it.
        child->parent_->removeChild(child.get());
    } else if (index < 0 || index > numChildren()) {
        return false;
    }
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    child->invalidate();
    child->dispatchEvent(Event(Event::ADDED, true));
    // ADDED went to the child and bubbles up; this one goes to every object of the added subtree,
    // and only when the container is on a stage.
    if (stage()) broadcast(*child, Event::ADDED_TO_STAGE);
    return true;
}

bool DisplayObjectContainer::removeChild(DisplayObject* child) {
    const int index = getChildIndex(child);
    if (index < 0) return false;
    removeChildAt(index);
    return true;
}

// The local shared pointer keeps the child alive while listeners run and after the list drops it.
// An index out of range gives null.
std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    std::shared_ptr<DisplayObject> child = children_[index];
    // Sent before unlinking, so that the event can still bubble through this container and
    // listeners still find the parent.
    child->dispatchEvent(Event(Event::REMOVED, true));
    if (stage()) broadcast(*child, Event::REMOVED_FROM_STAGE);
    // A listener may have moved the child already.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        // What the child showed must be drawn over; what was kept to draw it goes.
        if (Stage* s = stage()) {
            // The area must be read before the record is cleared below.
            s->addDamage(child->record_.stageBounds);
            DamageTracker::releaseCaches(*child);
        }
        child->record_.stageBounds = {};
        children_.erase(it);
        child->parent_ = nullptr;
        child->invalidate();
    }
    return child;
}

// Goes from the top down so that the lower indexes stay right. The limit is taken anew at each
// step because listeners may shorten the list; once it is empty, the index is -1 and removeChildAt
// does nothing.
void DisplayObjectContainer::removeChildren(int begin, int end) {
    begin = std::max(begin, 0);
    end = std::min(end, numChildren() - 1);
    for (int i = end; i >= begin; --i)
        removeChildAt(std::min(i, numChildren() - 1));
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

// The index is the final place: moving A to 2 in A, B, C gives B, C, A. Unlike in addChildAt, an
// index equal to the number of children is refused. The parent does not change and no event is
// sent.
bool DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0 || index < 0 || index >= numChildren()) return false;
    auto keep = children_[from];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, keep);
    keep->invalidate();
    return true;
}

// Walks up the parent links from the object, so the cost is its depth, not the size of this
// subtree. Null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* p = object; p; p = p->parent()) {
        if (p == this) return true;
    }
    return false;
}

Rectangle DisplayObjectContainer::unclippedBounds() const {
    Rectangle bounds = contentBounds();
    for (const auto& c : children_) {
        if (c->isMask()) continue;  // a mask is not shown; it cuts its owner's bounds instead
        const Rectangle childBounds = c->localBounds();
        if (childBounds.isEmpty()) continue;
        bounds = bounds.united(c->contentToParent().transformBounds(childBounds));
    }
    return bounds;
}

void DisplayObjectContainer::broadcast(DisplayObject& root, const char* type) {
    // Parent before children; the list is copied as listeners may change it.
    root.dispatchEvent(Event(type));
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&root)) {
        // The copy also holds each child, so one that a listener removes meanwhile lives on and
        // still gets the event.
        const auto kids = container->children_;
        for (const auto& c : kids)
            broadcast(*c, type);
    }
}

}  // namespace platform
