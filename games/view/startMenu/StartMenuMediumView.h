#pragma once

#include "games/view/startMenu/StartMenuView.h"

namespace games {

// The main menu drawn for stages above 490 and up to 778 pixels high.
class StartMenuMediumView : public StartMenuView {
public:
    StartMenuMediumView() : StartMenuView("StartMenuMediumView") {}
};

}  // namespace games
