#pragma once

#include "games/view/startMenu/StartMenuView.h"

namespace games {

// The main menu drawn for stages above 778 pixels high.
class StartMenuBigView : public StartMenuView {
public:
    StartMenuBigView() : StartMenuView("StartMenuBigView") {}
};

}  // namespace games
