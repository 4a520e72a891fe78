#pragma once

#include <vector>

#include "platform/render/IntRect.h"

namespace platform {

class Stage;

// Draws the stage's display tree for the screen. A host presents what render() reports as changed.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Brings the picture of the stage up to date; returns the areas of it (stage pixels) that changed.
    virtual std::vector<IntRect> render(Stage& stage) = 0;
};

}  // namespace platform
