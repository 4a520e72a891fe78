// Broken three times: the game includes neither test code nor emscripten or <format>.
#include <emscripten.h>
#include <format>

#include "tests/support/TestRuntime.h"
