/*
 * Turns the decoder's callback answer into a plain return value.
 */
#include "tests/support/SoundDecoding.h"

namespace testsupport {

bool finishNow(platform::SoundDecoder& decoder) {
    bool ok = false;
    decoder.finish([&ok](bool done) { ok = done; });
    return ok;
}

}  // namespace testsupport
