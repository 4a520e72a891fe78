// Kept: the layers below, the standard library and the header-only libraries.
#include <cxxabi.h>

#include <stb/stb_image.h>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <rapidxml/rapidxml.hpp>

#include "coreLib/utils/Strings.h"
#include "games/Facade.h"
#include "platform/core/RunLoop.h"
