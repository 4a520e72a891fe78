#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

// Runs the game's program with the arguments (a shell command line's rest); returns std::system's
// status and leaves stderr in errFile.
inline int runProgram(const std::string& args, const std::filesystem::path& errFile) {
    const std::string command = std::string(MUROVANT_EXE) + " " + args + " 2> '" + errFile.string() + "'";
    return std::system(command.c_str());
}

}  // namespace testsupport
