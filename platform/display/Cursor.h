#pragma once

namespace platform {

// The pointer's look. Auto lets the stage choose: the hand over buttons and sprites in button mode,
// the arrow elsewhere.
enum class Cursor { Auto, Arrow, Hand, Hidden };

}  // namespace platform
