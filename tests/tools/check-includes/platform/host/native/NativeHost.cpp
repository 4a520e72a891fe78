// Kept, but for SDL: a backend includes its system and native libraries.
#include <SDL.h>
#include <curl/curl.h>
#include <unistd.h>

#include "platform/core/RunLoop.h"
#include "platform/host/native/CurlHttpClient.h"
