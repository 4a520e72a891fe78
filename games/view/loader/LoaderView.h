#pragma once

#include "coreLib/baseClasses/View.h"

namespace games {

// The loader splash, shown in the loader layer above every screen while the start-up loads.
class LoaderView : public corelib::View {
public:
    LoaderView();
};

}  // namespace games
