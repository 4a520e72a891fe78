#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/log/Logger.h"

namespace games {

// Named parts of a screen's drawing. A screen whose art lacks a part still works, unseen in that
// place: the lack is logged and an empty stand-in of the part's kind takes its place.
class DrawnPart {
public:
    DrawnPart() = delete;

    // The drawn child of that name and kind in `in`; without one, a stand-in added to `in`.
    template <class T>
    static std::shared_ptr<T> of(platform::DisplayObjectContainer& in, const char* name,
                                 const platform::Logger& log) {
        if (auto found = in.getChild<T>(name)) return found;
        log.error("the art of \"{0}\" lacks {1} of its kind: a stand-in takes its place", in.name(), name);
        auto standIn = std::make_shared<T>();
        standIn->setName(name);
        in.addChild(standIn);
        return standIn;
    }
};

}  // namespace games
