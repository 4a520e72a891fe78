// Kept: the window backend is where SDL belongs.
#include <SDL.h>

#include "platform/host/native/FileStoreBackend.h"
