#pragma once

#include "platform/display/MovieClip.h"

namespace games {

// The replay's fade clip (the drawn child "blende" of the replay container): it rests on frame 1 until
// the player starts it at frame 2, from where it plays the fade drawn in its frames.
class BlackBlende : public platform::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "BlackBlende";

    // Second step of its creation from the art: its frames are in place, and it rests.
    void initialize() { gotoAndStop(1); }
};

}  // namespace games
