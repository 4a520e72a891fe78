#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace games {

class BombingVO;
class SaveImageVO;

// The device bombing store: four PNG pictures and one index record per bombing. No operation
// reports a failure to its caller; failures are logged.
class ILocalImageSaver {
public:
    virtual ~ILocalImageSaver() = default;

    // Writes the whole index to "bombings.json" in the pictures folder.
    virtual void saveBombingsAsJSONToDisk() = 0;
    // The stored bombings, newest first.
    virtual std::vector<std::shared_ptr<BombingVO>> getSavedBombings() = 0;
    // Removes the record of the bombing's id and its four pictures; the index file is the caller's.
    virtual void deleteBombing(const BombingVO& bombing) = 0;
    // Stores the pictures and the record (replacing one of the same id) and writes the index file.
    // An id of 0 asks for a new device-only id, which goes into saveImageVO.id.
    virtual void saveImage(SaveImageVO& saveImageVO, const std::string& username, std::int32_t id,
                           bool savedOnServer = true) = 0;
};

}  // namespace games
