#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "games/model/server/ILocalImageSaver.h"
#include "platform/log/Logger.h"
#include "platform/storage/StoreValue.h"

namespace platform {
class BitmapData;
class FileSystem;
class KeyValueStore;
}  // namespace platform

namespace games {

// The device store of the phone editions. The index is the list "savedBombings" of the local store
// "Murovant", mirrored whole to "bombings.json" in the pictures folder and merged back from it at
// every start. Files and the store come from the Runtime's FileSystem and LocalStorage; without them
// the index lives in memory and nothing is written.
class LocalImageSaverApp : public ILocalImageSaver {
public:
    // Milliseconds since 1970.
    using Clock = std::function<std::int64_t()>;

    static constexpr const char* SAVED_BOMBINGS = "savedBombings";
    static constexpr const char* INDEX_FILE = "bombings.json";

    // Chooses the folders, makes the pictures folder, opens the index and merges the file into it,
    // then writes the file. The clock defaults to the system's.
    explicit LocalImageSaverApp(Clock clock = nullptr);

    void saveBombingsAsJSONToDisk() override;
    std::vector<std::shared_ptr<BombingVO>> getSavedBombings() override;
    void deleteBombing(const BombingVO& bombing) override;
    void saveImage(SaveImageVO& saveImageVO, const std::string& username, std::int32_t id,
                   bool savedOnServer = true) override;

    // The native path of the pictures folder; "" without a file system.
    const std::string& picturesFolder() const { return folder_; }

private:
    platform::StoreValue::List& index();
    void flush();
    void readBombingsFromDisk();
    void removeOrphanPictures();
    // A record with a numeric id; any other is logged as dropped from the source.
    bool usable(const platform::StoreValue& record, const std::string& source);
    // Removes the records of the id and their pictures, without flushing.
    void removeRecords(double id);
    void saveFile(const std::string& path, const platform::BitmapData& picture);
    // Only this store's own pictures are deleted: a path from the index (which the file can bring
    // in) names a picture of the pictures folder, or nothing is deleted.
    bool isOwnPicture(const std::string& path) const;

    platform::Logger log{"games.model.server::LocalImageSaverApp"};
    Clock clock_;
    platform::FileSystem* files_ = nullptr;
    std::shared_ptr<platform::KeyValueStore> store_;
    platform::StoreValue memoryIndex_{platform::StoreValue::List{}};
    std::string folder_;
};

}  // namespace games
