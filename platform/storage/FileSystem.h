#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The host's files (a Runtime service), for data the game keeps beside the local store: the device
// bombing store's pictures and index. Paths are native, '/'-separated; callers build them from names
// they made themselves, never from names that came from outside. Every call finishes before it
// returns; failures come back with a reason and change nothing.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The application's private storage folder and the user's home folder (native paths).
    virtual std::string applicationStorageDirectory() const = 0;
    virtual std::string userDirectory() const = 0;

    // Makes the folder and every missing parent; true when it exists afterwards.
    virtual bool createDirectories(const std::string& path, std::string& error) = 0;
    // Replaces the file as a whole: a failed write leaves the previous content whole.
    virtual bool writeFile(const std::string& path, std::string_view bytes, std::string& error) = 0;
    // The whole content, or none (error says why).
    virtual std::optional<std::string> readFile(const std::string& path, std::string& error) const = 0;
    virtual bool exists(const std::string& path) const = 0;
    virtual bool deleteFile(const std::string& path, std::string& error) = 0;
    // Removes the temporary files that writes cut short left in the folder (never a file written
    // whole); returns how many went.
    virtual int removeUnfinishedWrites(const std::string& folder) = 0;
    // The names of a folder's entries, sorted; none (error says why) when it can't be read.
    virtual std::optional<std::vector<std::string>> list(const std::string& path,
                                                         std::string& error) const = 0;
};

}  // namespace platform
