#pragma once

#include "coreLib/baseClasses/View.h"

namespace games {

// The older save dialog, the drawn symbol "SaveDialogView": the save run's mediator owns it, but it is
// never shown, as the save run talks to the writer through the message box. Starts invisible.
class SaveDialogView : public corelib::View {
public:
    static constexpr const char* SYMBOL = "SaveDialogView";

    SaveDialogView();
};

}  // namespace games
