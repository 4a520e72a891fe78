#pragma once

#include "games/view/startMenu/StartMenuView.h"

namespace games {

// The main menu drawn for stages up to 490 pixels high.
class StartMenuSmallView : public StartMenuView {
public:
    StartMenuSmallView() : StartMenuView("StartMenuSmallView") {}
};

}  // namespace games
