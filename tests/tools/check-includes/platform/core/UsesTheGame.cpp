// Broken: the runtime knows nothing of the game.
#include <vector>

#include "coreLib/utils/Strings.h"
#include "games/Facade.h"
#include "platform/core/RunLoop.h"
