// Broken twice: coreLib sits below the game, and it is portable.
#include <curl/curl.h>

#include "coreLib/ui/Slider.h"
#include "games/model/AppModel.h"
