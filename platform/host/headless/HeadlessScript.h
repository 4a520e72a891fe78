#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/host/headless/StageCheck.h"

namespace platform {

class HeadlessHost;

// An input script for a headless run, one command a line, coordinates in stage pixels:
//   wait MS | down X Y | move X Y | up X Y | click X Y | drag X1 Y1 X2 Y2 MS |
//   key NAME down|up | type TEXT | resize W H | screenshot FILE
// and, to play a journey and check what it shows:
//   click PATH        a click at the middle of the first shown object the path names (a TreeDump
//                     pattern); nothing shown there stops the script
//   press NAME [N]    the key down and up, N times (1 when not given)
//   settle            holds the clock until every request has its answer (HeadlessHost::settle)
//   expect CHECK      a StageCheck on the tree; one that fails stops the script
//   dump FILE         writes the tree dump
// Blank lines and lines starting with '#' are skipped. The whole script is checked before anything
// runs, so a mistake on any line stops the run before it starts.
class HeadlessScript {
public:
    struct Command {
        int line = 0;
        std::string name;
        std::vector<double> numbers;
        std::string text;   // key name, typed text, file or path
        bool down = false;  // for key
        std::optional<StageCheck> check;
    };

    // The script, or nothing with the reason ("line 3: ...") in error.
    static std::optional<HeadlessScript> parse(const std::string& text, std::string& error);

    const std::vector<Command>& commands() const { return commands_; }
    // Runs the commands in order; stops at a command that fails (a screenshot that can't be
    // written, a click on nothing shown, a check that does not hold, a hold of the network that
    // reached its bound) with the reason in error.
    bool run(HeadlessHost& host, std::string& error) const;

private:
    std::vector<Command> commands_;
};

}  // namespace platform
