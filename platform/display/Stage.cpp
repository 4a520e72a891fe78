/*
 * Keeps the stage's size, colour, cursor, display state and damage list. Changes of size or colour
 * invalidate the stage, while equal values return early. A requested display state goes to the
 * host's handler, which reports back through displayStateChanged, where the state is stored.
 */
#include "platform/display/Stage.h"

#include "platform/core/Runtime.h"
#include "platform/display/EnterFrameBroadcast.h"
#include "platform/display/FullScreenEvent.h"

namespace platform {

Stage::Stage(int width, int height)
    : width_(width), height_(height), frames_(EnterFrameBroadcast::of(Runtime::current())->hold()) {
    setName("stage");
}

void Stage::setSize(int width, int height, double contentsScaleFactor) {
    if (width == width_ && height == height_ && contentsScaleFactor == contentsScaleFactor_) return;
    width_ = width;
    height_ = height;
    contentsScaleFactor_ = contentsScaleFactor;
    invalidate();
    // Sent last, so that listeners read the new size and factor.
    dispatchEvent(Event(Event::RESIZE));
}

void Stage::setBackgroundColor(std::uint32_t rgb) {
    // The top byte is ignored: 0xFF112233 equals 0x112233.
    if ((rgb & 0xFFFFFF) == backgroundColor_) return;
    backgroundColor_ = rgb & 0xFFFFFF;
    invalidate();
}

Cursor Stage::shownCursor() const {
    if (!cursorVisible_) return Cursor::Hidden;
    if (cursor_ != Cursor::Auto) return cursor_;
    return input_.wantsHandCursor() ? Cursor::Hand : Cursor::Arrow;
}

void Stage::addDamage(const Rectangle& r) {
    if (!r.isEmpty()) damage_.push_back(r);
}

std::vector<Rectangle> Stage::takeDamage() {
    std::vector<Rectangle> out;
    // The swap leaves the list empty, so each area is handed out once.
    out.swap(damage_);
    return out;
}

void Stage::setDisplayState(const std::string& state) {
    if (state != DISPLAY_NORMAL && state != DISPLAY_FULL_SCREEN && state != DISPLAY_FULL_SCREEN_INTERACTIVE)
        return;
    if (displayStateHandler_)
        displayStateHandler_(state);
    else
        displayStateChanged(state);
}

void Stage::displayStateChanged(const std::string& state) {
    if (state == displayState_) return;
    const bool wasFull = isFullScreen();
    displayState_ = state;
    // Switching between the two full-screen states changes displayState_ but sends no event.
    if (wasFull != isFullScreen()) dispatchEvent(FullScreenEvent(isFullScreen()));
}

}  // namespace platform
