#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "coreLib/baseClasses/View.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "platform/render/BitmapData.h"
#include "platform/render/IntRect.h"

namespace platform {
class Stage;
}

namespace games {

class StrokeLayer;

// The spray canvas of the paint screen: the spot's pad with its draw area, on which every pointer stroke
// becomes one blurred, round-capped line, flattened into a snapshot when it ends; an undo history of the
// snapshots; and the two pictures a save takes (the paint layer alone, and pad, paint and overlay).
//
// Back to front it shows the background (the pad), the draw-area layer `container` at (canvasX,
// canvasY), clipped by a fully transparent bitmap of the draw area as mask and holding the paint
// (`canvasContainer`: the current snapshot and the strokes not yet flattened), and the pad's overlay.
// The whole canvas is scaled by `zoom`. Strokes are drawn in canvas units (StrokeLayer) and shown scaled
// like the snapshot, so a stroke looks the same before and after it is flattened, a zoom change leaves it
// as it is, and the blur on screen (currentBlur) is the stroke's blur times the zoom.
class CanvasView : public corelib::View {
public:
    // Plain events: once per stroke right after its first paint step, and at its end before the flatten.
    static constexpr const char* PAINT_START = "PAINT_START";
    static constexpr const char* PAINT_END = "PAINT_END";
    static constexpr const char* MODE_SMOOTH = "MODE_SMOOTH";
    static constexpr const char* MODE_RAW = "MODE_RAW";
    // The history holds historySize + 1 snapshots.
    static constexpr int historySize = 6;
    // Points the smoothing holds before it draws.
    static constexpr int stackLength = 2;
    // Box-blur passes of every stroke.
    static constexpr int blurQuality = 3;

    CanvasView(double canvasWidth, double canvasHeight, int canvasX, int canvasY,
               std::shared_ptr<platform::DisplayObject> background);

    // Takes a new pad: empties the history and the paint, puts up the new background and overlay, takes
    // the multiply overlay out of the pad (it is shown nowhere). The zoom stays.
    void updateCanvasSize(double canvasWidth, double canvasHeight, int canvasX, int canvasY,
                          std::shared_ptr<platform::DisplayObject> background,
                          std::shared_ptr<platform::DisplayObject> overlay,
                          std::shared_ptr<platform::DisplayObject> multiplyOverlay, bool noAlphaForPaintArea,
                          double saveZoom);
    // Starts a stroke at the press; a release anywhere on the stage ends it.
    void onPaintStart(const platform::MouseEvent& press);
    // Flattens the paint into a new snapshot, the newest of the history.
    void captureImage();
    // Steps back one snapshot. The last one is dropped too, leaving the picture as it is.
    void undo();
    // Empties the history and the picture, without a snapshot.
    void destroy();
    // The paint layer: the draw area scaled by saveZoom, without smoothing.
    std::shared_ptr<platform::BitmapData> getDrawing() const;
    // Pad, paint and overlay in canvas units, scaled by baseZoom with smoothing.
    std::shared_ptr<platform::BitmapData> getDrawingWithBackground() const;
    // Puts the picture at the draw area's origin, at 1 / saveZoom of its pixel size unless isTooBig
    // (then at the size the caller gave it), in place of all paint, and flattens it.
    void setDrawing(std::shared_ptr<platform::Bitmap> img, bool isTooBig = false);
    // A new brush ring at the brush's size on screen: white of radius size / 2 x zoom, black 2 inside.
    std::shared_ptr<platform::DisplayObject> getCircle() const;

    // Line width of new strokes, canvas units.
    int size() const { return size_; }
    void setSize(int size) { size_ = size; }
    // Blur of new strokes, canvas units; sets currentBlur to blur x zoom.
    double blur() const { return blur_; }
    void setBlur(double blur);
    // The blur on screen; setting it blurs every stroke not yet flattened anew.
    double currentBlur() const { return currentBlur_; }
    void setCurrentBlur(double currentBlur);
    // 0xRRGGBB of new strokes.
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t color) { color_ = color & 0xFFFFFF; }
    // Opacity of new strokes, 0 to 1.
    double alphaValue() const { return alphaValue_; }
    void setAlphaValue(double alpha) { alphaValue_ = alpha; }
    // The display scale; sets currentBlur to blur x zoom.
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    // Scale of the composite picture.
    double baseZoom() const { return baseZoom_; }
    void setBaseZoom(double baseZoom) { baseZoom_ = baseZoom; }
    // Scale of the paint-layer picture and inverse scale of a loaded one; comes with each pad.
    double saveZoom() const { return saveZoom_; }
    int canvasX() const { return canvasX_; }
    int canvasY() const { return canvasY_; }
    double canvasWidth() const { return canvasWidth_; }
    double canvasHeight() const { return canvasHeight_; }
    // MODE_SMOOTH, or anything else for raw segments.
    const std::string& paintMode() const { return paintMode_; }
    void setPaintMode(std::string mode) { paintMode_ = std::move(mode); }
    // Comes with each pad and changes nothing: the paint shows at full opacity at every zoom.
    bool noAlphaForPaintArea() const { return noAlphaForPaintArea_; }

    // Whether the pointer has been held since the stroke started.
    bool isPainting() const { return isPainting_; }
    // Whether Space is held.
    bool straightLine() const { return straightLine_; }
    // The snapshots, newest first: the newest as it is kept and shown, the older ones put together
    // from it and what each later flatten changed.
    std::vector<std::shared_ptr<platform::BitmapData>> historyImages() const;
    // The strokes not yet flattened, oldest first.
    const std::vector<std::shared_ptr<StrokeLayer>>& canvasItems() const { return canvasItems_; }
    const std::shared_ptr<platform::Sprite>& container() const { return container_; }
    const std::shared_ptr<platform::Sprite>& canvasContainer() const { return canvasContainer_; }

private:
    void build();
    void startListening(platform::Stage& stage);
    void listenForRelease();
    platform::Point pointer() const;
    double strokeBlur() const;
    void paintStep();
    void rawStep();
    void smoothStep();
    void straightStep();
    void endStroke();
    // Shows the snapshot as the whole paint.
    void showSnapshot(std::shared_ptr<platform::BitmapData> snapshot);
    // The paint as one picture of the draw area, and the area in which it differs from the snapshot
    // shown.
    std::pair<std::shared_ptr<platform::BitmapData>, platform::IntRect> flatten() const;
    // What strokes cover over the snapshot shown, when the paint is nothing else.
    std::optional<platform::IntRect> strokesOverSnapshot() const;
    int drawWidth() const;
    int drawHeight() const;

    int size_ = 20;
    double blur_ = 4;
    double currentBlur_ = 4;
    std::uint32_t color_ = 0xFF0033;
    double alphaValue_ = 1;
    double zoom_ = 1;
    double baseZoom_ = 0.5;
    double saveZoom_ = 1;
    double canvasWidth_;
    double canvasHeight_;
    int canvasX_;
    int canvasY_;
    std::string paintMode_ = MODE_SMOOTH;
    bool noAlphaForPaintArea_ = false;

    std::shared_ptr<platform::DisplayObject> background_;
    std::shared_ptr<platform::DisplayObject> overlay_;
    // Taken out of the pad so that it shows nowhere.
    std::shared_ptr<platform::DisplayObject> multiplyOverlay_;
    std::shared_ptr<platform::Sprite> container_;
    std::shared_ptr<platform::Sprite> canvasContainer_;
    std::shared_ptr<platform::Bitmap> mask_;
    // The snapshot in canvasContainer, when it shows one.
    std::shared_ptr<platform::Bitmap> shown_;

    std::shared_ptr<StrokeLayer> stroke_;
    std::vector<std::shared_ptr<StrokeLayer>> canvasItems_;
    bool isPainting_ = false;
    platform::Point prevFrom_;
    std::vector<platform::Point> pointStack_;
    bool straightLine_ = false;
    // The undo history: the newest snapshot whole, and for each older one (newest first) its pixels
    // where the next one differs from it, which is all a stroke changes.
    struct Patch {
        platform::IntRect area;
        platform::BitmapData pixels;
    };
    std::shared_ptr<platform::BitmapData> newest_;
    std::vector<Patch> older_;

    // The stage's space key, from the first showing on; its release during a stroke.
    std::vector<platform::Subscription> keyListeners_;
    platform::Subscription releaseListener_;
    platform::Subscription frameListener_;
};

}  // namespace games
