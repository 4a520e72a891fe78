#pragma once

#include <ostream>

#include "platform/storage/StoreValue.h"

namespace platform {

// Lets test failures show a store value in its stored JSON form.
void PrintTo(const StoreValue& value, std::ostream* out);

}  // namespace platform
