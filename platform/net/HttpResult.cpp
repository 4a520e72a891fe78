/*
 * Gives each outcome a fixed text; with no default in the switch, a compiler can point out an
 * enumerator added later, and "unknown" covers values outside the enum.
 */
#include "platform/net/HttpResult.h"

namespace platform {

const char* HttpResult::outcomeName() const {
    switch (outcome) {
        case Outcome::Answer:
            return "answer";
        case Outcome::ErrorStatus:
            return "error status";
        case Outcome::TransportFailure:
            return "transport failure";
        case Outcome::Refused:
            return "refused";
    }
    return "unknown";
}

}  // namespace platform
