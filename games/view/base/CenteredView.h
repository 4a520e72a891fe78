#pragma once

#include <memory>

#include "coreLib/baseClasses/View.h"

namespace games {

// Base of the full-screen screens, drawn on the 800 x 480 design area: fitted to the stage, centred,
// with up to four anchor clips pinned to the stage's real corners and bottom edge, so that controls
// drawn there stay on the edge of the screen whatever its shape. An anchor is the child that the
// screen's constructor names, else a child of the screen that bears the anchor's name; a missing one
// is skipped.
//
// The settings are the constructor's to set, before the screen goes on the stage.
class CenteredView : public corelib::View {
public:
    CenteredView();

    // Fits the screen to its stage: nothing while it is not on a stage, or on a stage of no area.
    void updatePosition();

protected:
    // The screen's first addition to the stage: it listens for the stage's resizes and fits once.
    // Subclasses that extend it call the base first.
    virtual void onAddedToStage();

    // Scales the design area to the stage (the scale s); off, the screen keeps its size.
    bool scaleToScreenSize = false;
    // Centres by the scaled design area (800 s x 480 s); off, by the screen's displayed size.
    bool useAppSize = false;
    // s = stage height / 480 instead of stage width / 800.
    bool useFullHeight = false;
    double maxScale = 4;
    // Applied to s before the bound.
    double extraScale = 1;
    // The design area's top edge on the stage's top edge, or its bottom edge on the stage's bottom
    // edge.
    bool alignTop = false;
    bool alignBottom = false;

    // Anchors named by the constructor; null ones are looked up by name.
    std::shared_ptr<platform::DisplayObject> topLeftMc;
    std::shared_ptr<platform::DisplayObject> topRightMc;
    std::shared_ptr<platform::DisplayObject> bottomRightMc;
    // Pinned vertically only: its horizontal place stays as drawn.
    std::shared_ptr<platform::DisplayObject> bottomMc;

private:
    std::shared_ptr<platform::DisplayObject> anchor(const std::shared_ptr<platform::DisplayObject>& named,
                                                    const char* name) const;

    platform::Subscription addedListener_;
    platform::Subscription resizeListener_;
};

}  // namespace games
