#pragma once

namespace platform {

// How a loader fetches: what callers state about a load.
struct LoaderContext {
    // Ask the picture's host for permission to read the picture's pixels, so that the picture can be
    // drawn into off-screen bitmaps. Our loaders never need to: they fetch the bytes themselves (a
    // browser hands another site's bytes to a page's fetch only with that site's consent) and decode
    // them into our own bitmaps, which any renderer may read. So every loaded picture can be drawn
    // off-screen, and the flag only records that the caller relies on it.
    bool checkPolicyFile = false;
};

}  // namespace platform
