#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Whole-file reads and writes that the native stores share. A write goes to a temporary file beside
// the target (mode 0600), is synced, renamed over the target, and the folder is synced, so a failed or
// interrupted write leaves the previous file whole. Made folders are private to the user (0700).
class AtomicFile {
public:
    enum class ReadResult { Missing, Read, Failed };

    AtomicFile() = delete;

    static bool makeFolders(const std::filesystem::path& dir, std::string& error);
    static bool write(const std::filesystem::path& file, std::string_view bytes, std::string& error);
    static ReadResult read(const std::filesystem::path& file, std::string& bytes, std::string& error);
    // Removes the temporary files that writes cut short (a killed program) left in the folder: those
    // of the file named target, or of every file when target is empty. What can't be removed stays
    // for the next time. Returns how many went.
    static int removeLeftovers(const std::filesystem::path& folder, const std::string& target = {});
    // "what path: reason of errno".
    static std::string failure(const std::string& what, const std::filesystem::path& path, int error);
};

}  // namespace platform
