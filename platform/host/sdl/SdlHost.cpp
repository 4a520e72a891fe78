/*
 * Drives the run loop from the thread that calls run, and links an SDL window to a Stage in both
 * directions. A pass of run makes one loop turn, presents if the turn produced a frame, then
 * sleeps in SDL's event wait until the loop's next event is due or input arrives. Input goes to
 * the stage's mouse and keyboard routers. Full screen is asked for by the stage but settled by the
 * window, so the state reported back is read from the window.
 */
#include "platform/host/sdl/SdlHost.h"

#include <algorithm>
#include <cmath>

#include "platform/host/sdl/SdlKeyMap.h"
#include "platform/render/PngEncoder.h"

namespace platform {

SdlHost::SdlHost(Runtime& runtime, std::shared_ptr<Stage> stage, SdlWindow& window)
    : runtime_(runtime), stage_(std::move(stage)), window_(window) {
    stage_->setDisplayStateHandler([this](const std::string& state) { applyDisplayState(state); });
    // A window manager may have given the window another size than asked for.
    stage_->setSize(window_.width(), window_.height());
    reportDisplayState();
    // Typed characters come as text events, composed with the user's keyboard layout.
    SDL_StartTextInput();
    updateCursor();
}

SdlHost::~SdlHost() {
    SDL_StopTextInput();
    // The handler holds a bare this, and the shared stage may outlive the host.
    stage_->setDisplayStateHandler(nullptr);
}

void SdlHost::run(std::optional<double> untilMs) {
    RunLoop& loop = runtime_.loop();
    std::uint64_t presented = loop.frameCount();
    while (!loop.stopRequested() && (!untilMs || loop.now() < *untilMs)) {
        loop.turn();
        if (loop.frameCount() != presented) {
            presented = loop.frameCount();
            present();
        }
        // What lies under a still pointer may have changed during the turn.
        updateCursor();
        double wait = loop.msUntilNextEvent();
        // The time limit can cut the sleep short: with 16.2 ms to the next event and 10 ms to
        // untilMs the wait is 10 ms; without a limit it is 17 ms after rounding.
        if (untilMs) wait = std::min(wait, *untilMs - loop.now());
        // Rounded up: waking before the event is due would only turn the loop idly.
        processEvents(wait > 0 ? static_cast<int>(std::ceil(wait)) : 0);
    }
    updateCursor();
}

bool SdlHost::processEvents(int waitMs) {
    SDL_Event event;
    // Sleeps for the first event alone; the ones queued behind it are taken without waiting. Zero
    // just polls, and a negative value, which SDL can take as no limit, is raised to zero.
    if (!SDL_WaitEventTimeout(&event, std::max(0, waitMs))) return false;
    do {
        handle(event);
    } while (SDL_PollEvent(&event));
    return true;
}

void SdlHost::handle(const SDL_Event& event) {
    InputRouter& input = stage_->input();
    switch (event.type) {
        case SDL_QUIT:
            // run sees this request at its next check, after the events still queued have been
            // handled.
            runtime_.loop().requestStop();
            break;
        // The game knows one button; the others and the wheel mean nothing to it.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) input.press(event.button.x, event.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) input.release(event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            input.move(event.motion.x, event.motion.y);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(event.key);
            break;
        case SDL_TEXTINPUT:
            stage_->keyboard().text(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            windowEvent(event.window);
            break;
        default:
            break;
    }
    updateCursor();
}

void SdlHost::key(const SDL_KeyboardEvent& event) {
    KeyboardRouter& keyboard = stage_->keyboard();
    const SDL_Scancode place = event.keysym.scancode;
    const bool shift = event.keysym.mod & KMOD_SHIFT;
    const bool ctrl = event.keysym.mod & KMOD_CTRL;
    const bool alt = event.keysym.mod & KMOD_ALT;
    auto held = held_.find(place);
    if (event.type == SDL_KEYUP) {
        // A key that went down before the window had focus, or was released at focus loss, has no up.
        if (held == held_.end()) return;
        // The release repeats the code its press sent, even if the stage's focus, which codeOf is
        // given, has changed in between.
        const std::uint32_t code = held->second;
        held_.erase(held);
        keyboard.keyUp(code, shift, ctrl, alt);
        return;
    }
    // Repeats keep the code of the first press.
    const auto code = held != held_.end() ? std::optional<std::uint32_t>(held->second)
                                          : SdlKeyMap::codeOf(event.keysym, stage_->focus() != nullptr);
    // A key without a code doesn't enter held_, so its release is ignored as well.
    if (!code) return;
    held_[place] = *code;
    keyboard.keyDown(*code, shift, ctrl, alt);
}

void SdlHost::windowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            stage_->setSize(event.data1, event.data2);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            stage_->keyboard().windowFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The keyboard router releases every held key itself.
            held_.clear();
            stage_->keyboard().windowFocus(false);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            stage_->input().leave();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            exposed_ = true;
            break;
        default:
            break;
    }
    // The window manager may have switched full screen on or off.
    reportDisplayState();
}

void SdlHost::applyDisplayState(const std::string& state) {
    const bool full = state != Stage::DISPLAY_NORMAL;
    // The window tells just full screen or not, so the name of the state asked for is kept for
    // reportDisplayState.
    if (full) fullScreenState_ = state;
    std::string error;
    if (full != window_.fullScreen() && !window_.setFullScreen(full, error))
        log.warn("can't {0} full screen: {1}", full ? "enter" : "leave", error);
    // This runs after a failed switch too, so the stage is told the window's state and not the one
    // it asked for.
    reportDisplayState();
}

void SdlHost::reportDisplayState() {
    stage_->displayStateChanged(window_.fullScreen() ? fullScreenState_ : Stage::DISPLAY_NORMAL);
}

void SdlHost::updateCursor() {
    window_.setCursor(stage_->shownCursor());
}

void SdlHost::present() {
    // With nothing changed, a window that was exposed is still presented again, as its contents
    // may have been lost.
    const auto changed = renderer_.render(*stage_);
    if (!changed.empty())
        window_.present(renderer_.frame(), changed);
    else if (exposed_)
        window_.presentAgain();
    exposed_ = false;
}

bool SdlHost::screenshot(const std::filesystem::path& file, std::string& error) {
    // Brings the window up to date first, so that the image read back shows the stage as it is
    // now.
    present();
    if (!PngEncoder::save(window_.read(), file, error)) return false;
    log.info("screenshot of the window {0} ({1}x{2})", file.string(), stage_->stageWidth(),
             stage_->stageHeight());
    return true;
}

}  // namespace platform
