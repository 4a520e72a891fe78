#pragma once

#include <string>
#include <string_view>

#include "platform/storage/StoreLocation.h"

namespace platform {

// Where the host keeps the bytes of the key-value stores (files natively, the browser's storage on
// the web). Every call finishes before it returns.
class StoreBackend {
public:
    enum class LoadResult { Missing, Loaded, Failed };

    virtual ~StoreBackend() = default;
    // The stored bytes of the store: Loaded (in bytes), Missing (nothing stored yet) or Failed
    // (error says why).
    virtual LoadResult load(const StoreLocation& location, std::string& bytes, std::string& error) = 0;
    // Replaces the stored bytes as a whole. False (error says why) when they may not be stored for
    // good; what is stored is then the previous bytes or the new ones, whole, never a mix.
    virtual bool save(const StoreLocation& location, std::string_view bytes, std::string& error) = 0;
    // Moves the stored bytes out of the way under a new name that no store uses, so that the next
    // save keeps them; where names the new place. False (error says why) when they stay where they
    // are.
    virtual bool setAside(const StoreLocation& location, std::string& where, std::string& error) = 0;
};

}  // namespace platform
