#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/render/ColorTransform.h"
#include "platform/render/Filter.h"

namespace platform {

class BitmapData;
class DamageTracker;
class DisplayObjectContainer;
class EnterFrameBroadcast;
class LayerCache;
class Graphics;
class Stage;

// A node of the retained display tree. Display objects are owned by shared pointers (a container owns
// its children); the parent link is a plain pointer that the container keeps right.
class DisplayObject : public EventDispatcher {
public:
    using FilterList = std::vector<std::shared_ptr<const Filter>>;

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

    // Width and height of the bounds in the parent's coordinates; setting one scales to match (a text
    // field changes its box instead).
    double width() const;
    double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // Whether pointer input reaches this object.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    // Whether the object can be the target of pointer input at all (sprites, buttons, the stage).
    virtual bool isInteractive() const { return false; }
    // Whether a press on the object gives it the keyboard focus (text input fields).
    virtual bool acceptsFocus() const { return false; }
    // Whether the pointer at this point (own coordinates) shows the hand (a text field's links).
    virtual bool handCursorAt(const Point&) const { return false; }

    // Local coordinates to the parent's.
    Matrix localMatrix() const;
    // Sets the whole transform, skew included (as content places children); the fields follow it.
    // Setting a scale or the rotation afterwards rebuilds the matrix from the fields.
    void setMatrix(const Matrix& m);
    // Local coordinates to the coordinates of the tree's root (the stage when on stage).
    Matrix concatenatedMatrix() const;
    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;
    // Bounds of this object and its children in the coordinates of space (null: the root's).
    Rectangle getBounds(const DisplayObject* space) const;
    // Bounds of what this object draws itself, in its own coordinates (children excluded).
    virtual Rectangle contentBounds() const { return {}; }
    // Bounds of the object and all its descendants in its own coordinates, cut by its scroll
    // rectangle and its mask.
    Rectangle localBounds() const;

    // Multipliers and offsets per channel over everything the object shows; its alpha multiplies in.
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& t);
    // Applied in order to the object drawn alone (children included).
    const FilterList& filters() const { return filters_; }
    void setFilters(FilterList filters);
    // Another display object whose shape clips this one: a bitmap by its rectangle, vector drawings by
    // what they cover, opacity ignored. A mask is not drawn itself and takes no input.
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    bool isMask() const { return maskOwner_ != nullptr; }
    // Shows only this rectangle of the object's own coordinates, with its top-left corner at the
    // object's origin.
    const std::optional<Rectangle>& scrollRect() const { return scrollRect_; }
    void setScrollRect(std::optional<Rectangle> r);
    // The object's own coordinates to the parent's, scroll rectangle included.
    Matrix contentToParent() const;

    // The pointer in this object's coordinates (the stage's pointer; 0, 0 off stage).
    double mouseX() const;
    double mouseY() const;
    // Whether the stage point lies on the object's bounds, or with shapeFlag on what it draws.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    // Whether the point (own coordinates) lies on what the object draws itself (children excluded).
    virtual bool hitTestContent(const Point& p) const { return contentBounds().contains(p.x, p.y); }

    // The class of the object without namespaces ("Sprite", "PaintView"), or its symbol's name when it
    // was made from one.
    std::string className() const;
    const std::string& symbolName() const { return symbolName_; }
    void setSymbolName(std::string name) { symbolName_ = std::move(name); }
    // The text the object shows, for tree dumps; text fields override it.
    virtual std::string dumpText() const { return {}; }

    // A picture the object shows at its origin, one unit per pixel (a bitmap's, or one a text field
    // draws its text into).
    struct Picture {
        const BitmapData* bitmap = nullptr;
        bool smoothing = false;
    };
    virtual Picture picture() const { return {}; }
    // The vector drawing the object shows, if any.
    virtual const Graphics* drawing() const { return nullptr; }
    // Changes with every change of what the object shows that its fields do not tell (a bitmap's pixels).
    virtual std::uint64_t contentVersion() const { return 0; }
    // Marks the object as changed for the next frame; setters call it.
    void invalidate();
    // Tells that the object's drawing grew by line segments, which the renderer finds by itself.
    void drawingGrew() { invalidateMaskOwners(); }

protected:
    EventDispatcher* eventParent() const override;
    void listenersChanged(const std::string& type) override;
    // Bounds of the object and its descendants before the scroll rectangle and the mask.
    virtual Rectangle unclippedBounds() const { return contentBounds(); }

private:
    friend class DisplayObjectContainer;
    friend class DamageTracker;

    // What the stage renderer keeps about the object between frames.
    struct RenderRecord {
        Rectangle stageBounds;  // what it covered on the stage when last drawn
        bool changed = true;
        std::uint64_t contentVersion = 0;
        const BitmapData* picture = nullptr;  // the bitmap shown then, whose changes name their areas
        std::uint64_t drawingVersion = 0;
        // What the subtree shows in the object's own coordinates changes the stamp: its picture, its
        // drawing, its children and anything of theirs (not the object's own transform or opacity).
        std::uint64_t stamp = 0;
        std::uint64_t stampedAt = 0;  // the collect that last changed the stamp
        std::uint64_t touchedAt = 0;  // the last collect that found the object or its subtree changed
        std::size_t childrenKey = 0;  // the children, in order
        std::shared_ptr<LayerCache> layer;
    };

    // A change anywhere in a mask changes what the masked object shows.
    void invalidateMaskOwners();

    std::string name_;
    std::string symbolName_;
    DisplayObjectContainer* parent_ = nullptr;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    // Set by setMatrix: the exact transform, used until a field other than x or y changes.
    std::optional<Matrix> matrix_;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    // The run's broadcast this object hears "enterFrame" from while it listens to it.
    std::weak_ptr<EnterFrameBroadcast> frameBroadcast_;
    ColorTransform colorTransform_;
    FilterList filters_;
    std::shared_ptr<DisplayObject> mask_;
    DisplayObject* maskOwner_ = nullptr;
    std::optional<Rectangle> scrollRect_;
    RenderRecord record_;
};

}  // namespace platform
