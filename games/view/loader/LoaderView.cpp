#include "games/view/loader/LoaderView.h"

namespace games {

LoaderView::LoaderView() {
    setName("loaderView");
    log = platform::Logger("games.view.loader::LoaderView");
}

}  // namespace games
