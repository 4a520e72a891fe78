#pragma once

#include "platform/sound/SoundDecoder.h"

namespace testsupport {

// Ends a decoder's bytes and gives its answer; false too when it did not answer at once.
bool finishNow(platform::SoundDecoder& decoder);

}  // namespace testsupport
