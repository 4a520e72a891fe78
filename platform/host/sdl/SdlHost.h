#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/host/sdl/SdlWindow.h"
#include "platform/log/Logger.h"
#include "platform/render/CpuRenderer.h"

namespace platform {

// The desktop host: runs a stage in an SDL window. SDL's events become the stage's pointer, keyboard,
// window-focus and size input; the stage's display states switch the window between normal and
// desktop full screen; its shown cursor is the window's. The frame is drawn by the CPU renderer and
// presented at most once per run-loop frame, only when something changed. The host has no key actions
// of its own, so a key-down the game cancels needs nothing more. The stage and window must outlive it.
class SdlHost {
public:
    SdlHost(Runtime& runtime, std::shared_ptr<Stage> stage, SdlWindow& window);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    Stage& stage() { return *stage_; }
    SdlWindow& window() { return window_; }

    // Turns the run loop on a real clock until the window is closed, the program asks to stop, or the
    // clock reaches untilMs. Between turns it sleeps in SDL's wait for the next event, at most until
    // the loop's next timer or frame.
    void run(std::optional<double> untilMs = std::nullopt);
    // Waits at most waitMs for an SDL event, then handles it and every other one that is waiting;
    // false when none came.
    bool processEvents(int waitMs);
    void handle(const SDL_Event& event);
    // Renders the stage and presents what changed (all after a resize or when the window was exposed).
    void present();
    // Writes what the window shows as a PNG; false with the reason on failure.
    bool screenshot(const std::filesystem::path& file, std::string& error);

private:
    void key(const SDL_KeyboardEvent& event);
    void windowEvent(const SDL_WindowEvent& event);
    void applyDisplayState(const std::string& state);
    // Tells the stage the window's display state, whoever changed it.
    void reportDisplayState();
    void updateCursor();

    Runtime& runtime_;
    std::shared_ptr<Stage> stage_;
    SdlWindow& window_;
    CpuRenderer renderer_;
    bool exposed_ = false;
    // The full-screen state the game asked for last, reported while the window is full screen.
    std::string fullScreenState_ = Stage::DISPLAY_FULL_SCREEN;
    // The code each held key was sent down with, so its key-up matches even if focus moved meanwhile.
    std::unordered_map<SDL_Scancode, std::uint32_t> held_;
    Logger log{"platform.host.sdl::SdlHost"};
};

}  // namespace platform
