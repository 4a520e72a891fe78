#pragma once

#include <string>

#include "platform/storage/StoreBackend.h"

namespace platform {

// The key-value stores in the browser's localStorage, one entry per store under "murovant:" and the
// store's key; the bytes are kept as base64, since localStorage holds text only. A full storage
// (the browser's quota) fails the save and keeps the previous bytes.
class WebStoreBackend final : public StoreBackend {
public:
    LoadResult load(const StoreLocation& location, std::string& bytes, std::string& error) override;
    bool save(const StoreLocation& location, std::string_view bytes, std::string& error) override;
    bool setAside(const StoreLocation& location, std::string& where, std::string& error) override;

    static std::string entryName(const StoreLocation& location);
};

}  // namespace platform
