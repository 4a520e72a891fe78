#pragma once

#include <cstdint>
#include <memory>

#include "coreLib/baseClasses/View.h"
#include "platform/render/BitmapData.h"

namespace games {

// The colour chooser of the brush panel. It works on the drawn children of the panel's body: the
// colour field `colorMc` with its marker `cross`, the shade strip `greyContainer` (filled with 60
// bands from white through the hue to nearly black; its hidden child `mc` gives the band width) with
// its marker `colorTriangle`, and the preview dot `spray`, which it tints. Hues and shades are read
// from snapshots of the field and the strip, not from the screen. Each pick of a hue or a shade
// tints the preview and dispatches PaintEvent "colorChange" with the shade.
class ColorChooser : public corelib::View {
public:
    static constexpr int BANDS = 60;

    // Takes the snapshots, picks the hue under the cross and the shade of the strip's middle, and
    // reports once (to nobody yet).
    explicit ColorChooser(std::shared_ptr<platform::MovieClip> container);

    // The current shade.
    std::uint32_t getColor() const { return realColor_; }
    std::uint32_t mainColor() const { return mainColor_; }

private:
    enum class Pick { None, Hue, Shade };

    void startPick(Pick pick);
    void endPick();
    void sample();
    void pickHue();
    void pickShade();
    // Draws the bands of the hue, snapshots the strip and reads the shade beside the marker.
    void fillStrip();
    void report();
    void removePickListeners();

    std::shared_ptr<platform::MovieClip> container_;
    std::shared_ptr<platform::MovieClip> field_;
    std::shared_ptr<platform::DisplayObject> cross_;
    std::shared_ptr<platform::MovieClip> strip_;
    std::shared_ptr<platform::DisplayObject> stripPart_;
    std::shared_ptr<platform::DisplayObject> marker_;
    std::shared_ptr<platform::DisplayObject> spray_;
    platform::BitmapData fieldSnapshot_;
    platform::BitmapData stripSnapshot_;
    int stripWidth_ = 0;
    int stripHeight_ = 0;
    std::uint32_t mainColor_ = 0;
    std::uint32_t realColor_ = 0;

    Pick pick_ = Pick::None;
    platform::Subscription fieldPress_;
    platform::Subscription stripPress_;
    // A pick's moves and release on the stage.
    platform::Subscription moveListener_;
    platform::Subscription releaseListener_;
};

}  // namespace games
