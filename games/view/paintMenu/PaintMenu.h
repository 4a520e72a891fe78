#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "coreLib/baseClasses/View.h"
#include "platform/geom/Point.h"

namespace platform {
class SimpleButton;
}

namespace corelib {
class Slider;
}

namespace games {

class ColorChooser;
class LastColorsView;

// The floating brush panel of the paint screen, the drawn symbol "PaintMenu": a header
// `headerDragBtn` to drag it by (a press that hardly moves folds or unfolds the body), `closeBtn`, and
// the body `container` with the preview dot `spray`, the blur slider `blurSlider`, the four cap
// buttons, the colour chooser's children and the place of the recent colours `lastColorsContainer`.
// Every change of cap, blur or colour sends the whole brush as the view request "CHANGE_BRUSH" (body
// std::shared_ptr<BrushVO>, size and blur without their fractions). The blur also sets the stroke
// width and, above each cap's threshold, lowers the opacity. Starts invisible; create with
// platform::create.
class PaintMenu : public corelib::View {
public:
    static constexpr const char* SYMBOL = "PaintMenu";
    // The body's y when open and when folded.
    static constexpr double CONTAINER_OPEN_Y = 7;
    static constexpr double CONTAINER_FOLDED_Y = -271;

    PaintMenu();
    void initialize();

    // Fades in and takes input; the first show selects the fat cap again, which sends the brush.
    void show() override;
    // Stops taking input at once and fades out.
    void hide() override;
    // Records the colour of the stroke that has just started in the recent colours. The canvas paints
    // only with this panel's colours or its own default, the panel's start colour, so it is always
    // the panel's current colour.
    void addLastColor(std::uint32_t color);
    // Selects a cap by its id; an unknown id is logged and changes nothing.
    void setCapType(const std::string& type);

    const std::string& currentType() const { return currentType_; }
    double size() const { return size_; }
    std::uint32_t currentColor() const { return currentColor_; }
    bool containerIsOpen() const { return containerIsOpen_; }
    // The opacity of a blur with the selected cap.
    double alphaFor(double blur) const;
    const std::shared_ptr<corelib::Slider>& slider() const { return slider_; }
    const std::shared_ptr<ColorChooser>& colorChooser() const { return colorChooser_; }
    const std::shared_ptr<LastColorsView>& lastColors() const { return lastColors_; }
    const std::shared_ptr<platform::MovieClip>& container() const { return container_; }

private:
    struct Cap {
        const char* type;
        const char* button;
        double baseSize;
        double blurMin;
        double blurMax;
        double defaultBlur;
        double sizeBlurFactor;
        double alphaCorrectionStartAt;
    };
    static constexpr const char* SKINNY_CAP = "SKINNY_CAP";
    static constexpr const char* REGULAR_CAP = "REGULAR_CAP";
    static constexpr const char* FAT_CAP = "FAT_CAP";
    static constexpr const char* SUPER_FAT_CAP = "SUPER_FAT_CAP";
    static const Cap CAPS[4];

    void onBlurChange(double blur);
    void updateBrush();
    void setColor(std::uint32_t color, bool tintPreview);
    void setPreviewSize();
    void onAddedToStage();
    void updatePosition();
    void startHeaderDrag();
    void endHeaderDrag(const platform::Stage& stage);
    void openContainer(bool open);

    std::shared_ptr<platform::SimpleButton> headerDragBtn_;
    std::shared_ptr<platform::SimpleButton> closeBtn_;
    std::shared_ptr<platform::MovieClip> container_;
    std::shared_ptr<platform::DisplayObject> spray_;
    std::map<std::string, std::shared_ptr<platform::MovieClip>> capButtons_;
    std::shared_ptr<corelib::Slider> slider_;
    std::shared_ptr<ColorChooser> colorChooser_;
    std::shared_ptr<LastColorsView> lastColors_;

    std::string currentType_;
    double baseSize_ = 0;
    double sizeBlurFactor_ = 0;
    double alphaCorrectionStartAt_ = 0;
    double size_ = 0;
    std::uint32_t currentColor_ = 0xFF0000;
    std::map<std::string, double> typeBlurs_;
    bool containerIsOpen_ = true;
    bool isFirstShow_ = true;
    platform::Point dragStart_;

    platform::Subscription addedListener_;
    platform::Subscription resizeListener_;
    // The stage's release that ends a drag of the header.
    platform::Subscription dragEndListener_;
};

}  // namespace games
