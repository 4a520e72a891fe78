#pragma once

#include <memory>
#include <string>

#include "coreLib/baseClasses/View.h"
#include "games/view/paint/CanvasView.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/Sprite.h"

namespace corelib {
class ImageLoader;
}

namespace platform {
class Bitmap;
class Stage;
}  // namespace platform

namespace games {

class BrushVO;
class SpotVO;

// The paint screen: the spray canvas with the spot's pad, zoomed and placed on the stage, the move hint
// (the drawn symbol "DragCanvasMc") and, while the pointer is over the canvas, the brush ring. It
// decides for each press whether it paints or moves the canvas; at the fit zoom every press paints.
// The start routing puts the toolbar and the brush panel into it. Requests to its mediator
// ("canvasPaintStart" with the stroke colour as std::uint32_t, "enableZoomAndMove",
// "enableSaveButtons") are view requests. Starts invisible at opacity 0; works in stage pixels, so it
// lies unscaled at the stage's origin.
class PaintView : public corelib::View {
public:
    static constexpr const char* DRAG_HINT_SYMBOL = "DragCanvasMc";
    // Margin above and below the draw area, canvas units, within which a press still paints.
    static constexpr int MOVE_BORDER = 50;

    PaintView();

    // Null forgets the spot; the spot already on the canvas changes nothing (the return from the
    // replay keeps drawing, history and zoom); any other spot is set up afresh.
    void setSpot(std::shared_ptr<SpotVO> spot = nullptr);
    const std::shared_ptr<SpotVO>& spot() const { return spotVO_; }
    // Fades in over 0.5 s after 1 s, becoming visible as the fade starts.
    void show() override;
    // Fades out over 0.5 s, then clears, unless a spot was set up meanwhile.
    void hide() override;
    // Empties the canvas and its history without a snapshot, and enables painting.
    void clear();
    void setBrush(const BrushVO& brush);
    // zoom = stage width / 800, and it stays so through the stage's resizes until zoomRotate or
    // zoomFit (a full-screen change and its new size come in either order); only on a spot that may
    // zoom.
    void zoomIn();
    // The next of fit, in1, in2; only on a spot that may zoom.
    void zoomRotate();
    void zoomFit();
    void undo();
    void setHandMode(bool handMode);
    void enablePainting();
    void disablePainting();
    // The paint layer and the composite; neither depends on the zoom.
    std::shared_ptr<platform::BitmapData> getCanvasBitmap() const;
    std::shared_ptr<platform::BitmapData> getCompleteBitmap() const;
    void setPaintMode(const std::string& mode);

    // The app scale times the canvas's base zoom; 0 off the stage.
    double fitZoom() const;
    double zoom() const { return zoom_; }
    bool moveEnabled() const { return moveEnabled_; }
    bool paintingEnabled() const { return paintingEnabled_; }
    bool handMode() const { return handMode_; }
    // Whether the canvas is following the pointer.
    bool moving() const { return moving_; }
    const std::shared_ptr<CanvasView>& canvas() const { return canvas_; }
    const std::shared_ptr<platform::MovieClip>& dragHint() const { return dragHint_; }
    // The brush ring while the pointer is over the canvas, else null.
    const std::shared_ptr<platform::DisplayObject>& brushRing() const { return ring_; }

private:
    void onAddedToStage();
    void onStageResize();
    void setZoom(double zoom);
    // Centres the canvas and decides whether presses outside the paint zone move it.
    void place();
    void setUpSpot();
    void loadBase();
    // The prepared picture of an existing bombing goes into the canvas as the base of the paint.
    void loadPicture(const std::shared_ptr<platform::BitmapData>& pixels);
    void onCanvasPress(platform::MouseEvent& press);
    bool inPaintZone() const;
    void startMove();
    void endMove();
    void updateCanvasInput();
    void pointerEntered();
    void pointerFrame();
    void pointerLeft();

    std::shared_ptr<platform::Sprite> holder_ = std::make_shared<platform::Sprite>();
    std::shared_ptr<CanvasView> canvas_;
    std::shared_ptr<platform::MovieClip> dragHint_;
    std::shared_ptr<platform::DisplayObject> ring_;
    std::shared_ptr<corelib::ImageLoader> bombingLoader_;
    std::shared_ptr<SpotVO> spotVO_;
    double zoom_ = 1;
    bool moveEnabled_ = true;
    bool paintingEnabled_ = true;
    bool handMode_ = false;
    bool moving_ = false;
    bool zoomFollowsWidth_ = false;

    // On the stage it joined.
    platform::Subscription resizeListener_;
    platform::Subscription releaseListener_;
    platform::Subscription handPressListener_;
    platform::Subscription frameListener_;
};

}  // namespace games
