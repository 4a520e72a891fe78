// Kept: the browser backend is where emscripten belongs.
#include <emscripten.h>
#include <emscripten/fetch.h>
