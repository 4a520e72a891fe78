#include "games/view/saveDialog/SaveDialogView.h"

#include "platform/assets/SymbolBuilder.h"

namespace games {

SaveDialogView::SaveDialogView() {
    setName("saveDialog");
    log = platform::Logger("games.view.saveDialog::SaveDialogView");
    setVisible(false);
    setAlpha(0);
    // Nothing reads its children, so without its art the dialog is just empty.
    if (!platform::SymbolBuilder::fill(*this, SYMBOL)) log.warn("no art for \"{0}\"", SYMBOL);
}

}  // namespace games
