/*
 * GoogleTest finds PrintTo through the value's own namespace, hence platform here.
 */
#include "tests/support/StoreValuePrinter.h"

#include "platform/storage/StoreFormat.h"

namespace platform {

void PrintTo(const StoreValue& value, std::ostream* out) {
    *out << StoreFormat::encodeValue(value);
}

}  // namespace platform
