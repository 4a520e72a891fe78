#pragma once

#include "platform/display/MovieClip.h"
#include "platform/log/Logger.h"

namespace corelib {

// Base of every screen and control: a clip with show and hide. Overrides of show() call the base
// first, so the view is visible while it fades in.
class View : public platform::MovieClip {
public:
    virtual void show() { setVisible(true); }
    virtual void hide() { setVisible(false); }

protected:
    platform::Logger log{"coreLib.baseClasses::View"};
};

}  // namespace corelib
