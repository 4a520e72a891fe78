#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/display/Cursor.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/InputRouter.h"
#include "platform/display/KeyboardRouter.h"

namespace platform {

// The root of the shown display tree. Its size is the window's (or the screen's) in pixels; the host
// sets it and the stage dispatches "resize". While it lives, its run broadcasts "enterFrame" every frame.
// The host feeds pointer input through input(); the stage always counts as hit, so input that nothing
// else takes goes to it.
class Stage : public DisplayObjectContainer {
public:
    static constexpr const char* SCALE_NO_SCALE = "noScale";
    static constexpr const char* ALIGN_TOP_LEFT = "TL";
    static constexpr const char* DISPLAY_NORMAL = "normal";
    static constexpr const char* DISPLAY_FULL_SCREEN = "fullScreen";
    // Full screen that also takes keyboard input.
    static constexpr const char* DISPLAY_FULL_SCREEN_INTERACTIVE = "fullScreenInteractive";

    Stage(int width, int height);

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    // Stage pixels per pixel of the screen's own measure (a browser's CSS pixel): 2 on a dense screen
    // whose stage has its device pixels, 1 everywhere else. Sizes that the design gives in pixels
    // (scale bounds, the replay's largest width) are meant in the screen's measure, so a dense screen
    // shows the same layout, only sharper.
    double contentsScaleFactor() const { return contentsScaleFactor_; }
    // Dispatches "resize" when the size or the factor changes.
    void setSize(int width, int height, double contentsScaleFactor = 1);

    const std::string& scaleMode() const { return scaleMode_; }
    void setScaleMode(std::string mode) { scaleMode_ = std::move(mode); }
    const std::string& align() const { return align_; }
    void setAlign(std::string align) { align_ = std::move(align); }

    // 0xRRGGBB behind everything.
    std::uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::uint32_t rgb);

    InputRouter& input() { return input_; }
    Point pointer() const { return input_.pointer(); }
    KeyboardRouter& keyboard() { return keyboard_; }
    DisplayObject* focus() const { return keyboard_.focus(); }
    void setFocus(DisplayObject* object) { keyboard_.setFocus(object); }

    const std::string& displayState() const { return displayState_; }
    bool isFullScreen() const { return displayState_ != DISPLAY_NORMAL; }
    // The game asks for a display state. A host that can change it applies it and reports back
    // through displayStateChanged(); without a host handler (headless) it changes at once.
    void setDisplayState(const std::string& state);
    void setDisplayStateHandler(std::function<void(const std::string&)> handler) {
        displayStateHandler_ = std::move(handler);
    }
    // The state the host is in now, whatever caused the change; entering or leaving full screen
    // dispatches "fullScreen".
    void displayStateChanged(const std::string& state);

    // The cursor the game asks for (Auto: the stage decides) and whether it shows at all.
    void setCursor(Cursor cursor) { cursor_ = cursor; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    // What the host should show now.
    Cursor shownCursor() const;

    // Stage areas the renderer must draw again that no object in the tree covers any more (what
    // removed objects showed).
    void addDamage(const Rectangle& r);
    std::vector<Rectangle> takeDamage();

    bool hitTestContent(const Point&) const override { return true; }

private:
    int width_;
    int height_;
    double contentsScaleFactor_ = 1;
    std::string scaleMode_ = "showAll";
    std::string align_;
    std::uint32_t backgroundColor_ = 0xFFFFFF;
    // The run's "enterFrame" broadcast runs while one of its stages holds it.
    std::shared_ptr<Subscription> frames_;
    InputRouter input_{*this};
    KeyboardRouter keyboard_{*this};
    std::string displayState_ = DISPLAY_NORMAL;
    std::function<void(const std::string&)> displayStateHandler_;
    Cursor cursor_ = Cursor::Auto;
    bool cursorVisible_ = true;
    std::vector<Rectangle> damage_;
};

}  // namespace platform
