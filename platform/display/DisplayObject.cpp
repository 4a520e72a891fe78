/*
 * Implements a display tree node's transform, bounds, masking and change tracking. The transform
 * is kept as separate components plus an optional whole matrix, which wins in localMatrix when
 * set. Coordinate conversion and bounds build on contentToParent, chained up the parents by
 * concatenatedMatrix. Setters store the new value and call invalidate, which marks this object and
 * passes the change on to the objects it helps to mask.
 */
#include "platform/display/DisplayObject.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/EnterFrameBroadcast.h"
#include "platform/display/HitTester.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {
unsigned long nextInstanceNumber = 1;
}  // namespace

DisplayObject::DisplayObject() : name_("instance" + std::to_string(nextInstanceNumber++)) {}

DisplayObject::~DisplayObject() {
    // An object shares ownership of its mask, so the mask may outlive it; the back pointer has to
    // be cleared or it would dangle.
    if (mask_) mask_->maskOwner_ = nullptr;
    if (auto broadcast = frameBroadcast_.lock()) broadcast->remove(*this);
}

Stage* DisplayObject::stage() const {
    const DisplayObject* top = this;
    while (top->parent_)
        top = top->parent_;
    // Null when the topmost ancestor is not a Stage, as for an object in a detached tree.
    return const_cast<Stage*>(dynamic_cast<const Stage*>(top));
}

void DisplayObject::setX(double v) {
    if (x_ == v) return;
    x_ = v;
    // Moving only patches the translation, so a skew given through setMatrix survives. Changing
    // the scale or rotation drops the matrix, and localMatrix builds a new one from the
    // components.
    if (matrix_) matrix_->tx = v;
    invalidate();
}
void DisplayObject::setY(double v) {
    if (y_ == v) return;
    y_ = v;
    if (matrix_) matrix_->ty = v;
    invalidate();
}
void DisplayObject::setScaleX(double v) {
    if (scaleX_ == v) return;
    scaleX_ = v;
    matrix_.reset();
    invalidate();
}
void DisplayObject::setScaleY(double v) {
    if (scaleY_ == v) return;
    scaleY_ = v;
    matrix_.reset();
    invalidate();
}
void DisplayObject::setRotation(double degrees) {
    // Kept within -180..180 like the angle the object reports back.
    double r = std::fmod(degrees, 360.0);
    // 270 becomes -90 and -190 becomes 170.
    if (r > 180) r -= 360;
    if (r < -180) r += 360;
    if (rotation_ == r) return;
    rotation_ = r;
    matrix_.reset();
    invalidate();
}

void DisplayObject::setMatrix(const Matrix& m) {
    if (localMatrix() == m) return;
    // The components cannot express a skew, so the matrix itself is kept beside the values derived
    // from it.
    matrix_ = m;
    x_ = m.tx;
    y_ = m.ty;
    scaleX_ = std::hypot(m.a, m.b);
    // A negative determinant means mirroring, which is put on the y scale: a = -1, d = 1 reads
    // back as scaleX 1, scaleY -1 and rotation 180.
    scaleY_ = std::hypot(m.c, m.d) * (m.a * m.d - m.b * m.c < 0 ? -1 : 1);
    rotation_ = std::atan2(m.b, m.a) * 180 / M_PI;
    invalidate();
}
void DisplayObject::setAlpha(double v) {
    // Clamped before the comparison, so setting 1.5 on an opaque object changes nothing.
    v = std::clamp(v, 0.0, 1.0);
    if (alpha_ == v) return;
    alpha_ = v;
    invalidate();
}
void DisplayObject::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    invalidate();
}

double DisplayObject::width() const {
    // Measured along the parent's axes: content of 100 by 50 turned by 90 degrees has width 50.
    return contentToParent().transformBounds(localBounds()).width;
}
double DisplayObject::height() const {
    return contentToParent().transformBounds(localBounds()).height;
}

void DisplayObject::setWidth(double w) {
    const Rectangle b = localBounds();
    if (b.width <= 0) return;  // nothing to scale
    // Measures the width at an x scale of 1, keeping the y scale and rotation. Without rotation,
    // content 50 wide set to 100 gets scaleX 2.
    const double unrotated = Matrix::fromTransform(0, 0, 1, scaleY_, rotation_).transformBounds(b).width;
    if (unrotated > 0) setScaleX(w / unrotated);
}

void DisplayObject::setHeight(double h) {
    const Rectangle b = localBounds();
    if (b.height <= 0) return;
    const double unrotated = Matrix::fromTransform(0, 0, scaleX_, 1, rotation_).transformBounds(b).height;
    if (unrotated > 0) setScaleY(h / unrotated);
}

Matrix DisplayObject::localMatrix() const {
    return matrix_ ? *matrix_ : Matrix::fromTransform(x_, y_, scaleX_, scaleY_, rotation_);
}

Matrix DisplayObject::contentToParent() const {
    if (!scrollRect_) return localMatrix();
    // The scroll shift comes first, so with a rectangle at (10, 20) that content point lands on
    // the object's own origin.
    return Matrix::translation(-scrollRect_->x, -scrollRect_->y).then(localMatrix());
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = contentToParent();
    // Goes from the inside out, each parent applied after its child; the order matters because
    // transforms do not commute.
    for (const DisplayObject* p = parent_; p; p = p->parent_)
        m = m.then(p->contentToParent());
    return m;
}

Point DisplayObject::localToGlobal(const Point& p) const {
    return concatenatedMatrix().transform(p);
}

Point DisplayObject::globalToLocal(const Point& p) const {
    return concatenatedMatrix().inverted().transform(p);
}

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix toSpace = concatenatedMatrix();
    // Up to global coordinates, then down into the other object's space; a null space leaves the
    // result global.
    if (space) toSpace = toSpace.then(space->concatenatedMatrix().inverted());
    const Rectangle b = localBounds();
    // An object without content still reports where it is, as a rectangle of no size at its
    // origin.
    if (b.isEmpty()) {
        const Point origin = toSpace.transform({0, 0});
        return {origin.x, origin.y, 0, 0};
    }
    return toSpace.transformBounds(b);
}

Rectangle DisplayObject::localBounds() const {
    // The scroll rectangle replaces the content's bounds even where the content is smaller. The
    // mask's bounds are taken in this object's content space, the same coordinates, so the two can
    // be intersected.
    Rectangle b = scrollRect_ ? *scrollRect_ : unclippedBounds();
    if (mask_) b = b.intersection(mask_->getBounds(this));
    return b;
}

void DisplayObject::setColorTransform(const ColorTransform& t) {
    if (colorTransform_ == t) return;
    colorTransform_ = t;
    invalidate();
}

void DisplayObject::setFilters(FilterList filters) {
    // Null entries are dropped here, so filters_ holds none. Lists are not compared, so each call
    // invalidates.
    filters.erase(std::remove(filters.begin(), filters.end(), nullptr), filters.end());
    filters_ = std::move(filters);
    invalidate();
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    if (mask_ == mask || mask.get() == this) return;
    if (mask_) {
        mask_->maskOwner_ = nullptr;
        mask_->invalidate();
    }
    // This nested call clears the mask's maskOwner_, so it must come before the new owner is set.
    // The mask parameter keeps the object alive while its old owner lets go.
    if (mask && mask->maskOwner_) mask->maskOwner_->setMask(nullptr);  // a mask clips one object
    mask_ = std::move(mask);
    if (mask_) {
        mask_->maskOwner_ = this;
        mask_->invalidate();
    }
    invalidate();
}

void DisplayObject::setScrollRect(std::optional<Rectangle> r) {
    if (scrollRect_ == r) return;
    scrollRect_ = r;
    invalidate();
}

void DisplayObject::invalidate() {
    // Set before the walk: objects that mask each other would otherwise invalidate one another
    // without end.
    record_.changed = true;
    invalidateMaskOwners();
}

void DisplayObject::invalidateMaskOwners() {
    // A change deep inside a mask alters what the mask's owner shows, so every ancestor is checked
    // for an owner.
    for (const DisplayObject* p = this; p; p = p->parent_)
        if (p->maskOwner_ && !p->maskOwner_->record_.changed) p->maskOwner_->invalidate();
}

double DisplayObject::mouseX() const {
    const Stage* s = stage();
    return s ? globalToLocal(s->pointer()).x : 0;
}

double DisplayObject::mouseY() const {
    const Stage* s = stage();
    return s ? globalToLocal(s->pointer()).y : 0;
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    if (shapeFlag) return HitTester::hits(*this, {stageX, stageY});
    // Tests the upright box in global coordinates, so a rotated object is also hit at the box's
    // empty corners.
    return getBounds(nullptr).contains(stageX, stageY);
}

std::string DisplayObject::className() const {
    if (!symbolName_.empty()) return symbolName_;
    // typeid gives the dynamic type, so a Bitmap reports "Bitmap" once its namespace is cut off.
    // The demangled buffer comes from malloc and must be released with free.
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    const auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

EventDispatcher* DisplayObject::eventParent() const {
    return parent_;
}

void DisplayObject::listenersChanged(const std::string& type) {
    if (type != Event::ENTER_FRAME) return;
    auto broadcast = frameBroadcast_.lock();
    if (hasEventListener(Event::ENTER_FRAME)) {
        // Frames come from the run that is current when the object starts listening (none without one).
        Runtime* runtime = Runtime::currentOrNull();
        // Already registered, so further listeners do not add the object twice.
        if (broadcast || !runtime) return;
        broadcast = EnterFrameBroadcast::of(*runtime);
        broadcast->add(*this);
        frameBroadcast_ = broadcast;
    } else if (broadcast) {
        // The last enterFrame listener has gone, so the object leaves the broadcast.
        broadcast->remove(*this);
        frameBroadcast_.reset();
    }
}

}  // namespace platform
