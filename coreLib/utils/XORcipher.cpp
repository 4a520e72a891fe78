/*
 * XORs a text with a repeating key from the settings. key() returns either exactly kKeyLength
 * units or, after logging the reason, nothing, so encode() can index the key without a further
 * check.
 */
#include "coreLib/utils/XORcipher.h"

#include "platform/core/Runtime.h"
#include "platform/system/Settings.h"

namespace corelib {

const platform::Logger XORcipher::log{"coreLib.utils::XORcipher"};

std::u16string XORcipher::encode(std::u16string_view text) {
    std::u16string result(text);
    // Returns before the key is read, so an empty text logs no error over a missing setting.
    if (result.empty()) return result;
    const std::optional<std::u16string> k = key();
    if (!k) return result;
    // Unit 51 meets key unit 0 again. A unit equal to its key unit becomes zero, so the result
    // must be handled by its length and not as zero-terminated text.
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i] ^= (*k)[i % kKeyLength];
    return result;
}

// Read at every use, so a key set after start-up counts. The key's value is never logged.
std::optional<std::u16string> XORcipher::key() {
    const platform::Settings* settings = platform::Runtime::current().find<platform::Settings>();
    const std::optional<std::string> value = settings ? settings->get(kKeySetting) : std::nullopt;
    if (!value) {
        log.error("the setting \"{0}\" is missing: texts stay unscrambled", kKeySetting);
        return std::nullopt;
    }
    bool wellFormed = value->size() == kKeyLength;
    for (char c : *value)
        wellFormed =
            wellFormed && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    if (!wellFormed) {
        log.error("the setting \"{0}\" must be {1} letters and digits: texts stay unscrambled", kKeySetting,
                  kKeyLength);
        return std::nullopt;
    }
    // The check above admits ASCII letters and digits alone, so widening each char to 16 bits
    // keeps its value whether char is signed or not.
    return std::u16string(value->begin(), value->end());
}

}  // namespace corelib
