#pragma once

#include <optional>
#include <string>

namespace platform {

class DisplayObject;

// One check of a headless script on what the player sees, "PATH KIND [VALUE]" after "expect"; the
// path is a TreeDump pattern and the check holds for every object it names:
//   shown | hidden            each one is (not) shown (TreeDump::isShown); there is at least one
//   absent                    the path names nothing
//   text TEXT | contains TEXT each one's text is (holds) TEXT, written as the dump writes texts
//   picture                   each one shows a picture loaded from an address: a PictureLoader in
//                             it (itself included) that is shown and holds a pixel not fully
//                             transparent
//   frame N                   each one is a clip on frame N
//   count N                   the path names N objects
class StageCheck {
public:
    enum class Kind { Shown, Hidden, Absent, Text, Contains, Picture, Frame, Count };

    // The check, or nothing with the reason in error.
    static std::optional<StageCheck> parse(const std::string& text, std::string& error);

    // Empty when the check holds on the tree; otherwise what was found instead.
    std::string failure(DisplayObject& root) const;

private:
    StageCheck(std::string path, Kind kind, std::string value, long number)
        : path_(std::move(path)), kind_(kind), value_(std::move(value)), number_(number) {}

    std::string path_;
    Kind kind_;
    std::string value_;
    long number_;
};

}  // namespace platform
