#pragma once

#include <memory>
#include <string>

#include "games/view/base/CenteredView.h"

namespace platform {
class SimpleButton;
class TextField;
}  // namespace platform

namespace games {

class BombingPageVO;
class BombingVO;
class TabBarView;

// The one screen of both galleries, the drawn symbol "BlackbookView": a page of up to 12 bombings as a
// 4 x 3 grid of cells, the page number with arrows to the neighbouring pages, a play button for the
// whole page, the title (frame 1 blackbook, frame 2 hall of fame) and, in the hall of fame, the tabs.
// Cells open, edit and delete their bombings; a delete is confirmed first, then raised as "delete"
// (a BlackbookEvent) on the screen itself. Create with platform::create.
class BlackbookView : public CenteredView {
public:
    static constexpr const char* SYMBOL = "BlackbookView";

    BlackbookView();
    void initialize();

    // Fade in over 0.5 s.
    void show() override;
    // Fade out over 0.5 s, then the grid, the arrows, the play button and the page text are cleared;
    // the page stays held.
    void hide() override;
    // The same fade without the clearing, so the cells are there when the screen comes back.
    void hideWithoutDestroy();

    // Shows the page, unless it is held already; none drops the page held and leaves the cells shown.
    void setBombings(std::shared_ptr<BombingPageVO> page = nullptr);
    // An empty gallery: no page held, no cells, no arrows and no play button, "Page 0 / 0".
    void showEmpty();
    const std::shared_ptr<BombingPageVO>& getCurrentPage() const { return page_; }
    void setBlackbook(bool blackbook);
    void setTab(const std::string& type);
    bool hasNext() const { return page < pages; }
    bool hasPrev() const { return page > 1; }
    // Steps to the neighbouring page and asks for it (with the click sound).
    void next();
    void back();

    bool isBlackbook = false;
    int page = 0;
    int pages = 0;

private:
    void clearCells();
    void clearGrid();
    void updateArrows();
    void requestPage();
    void playClicked();
    void confirmDelete(const std::shared_ptr<BombingVO>& bombing);
    void fade(bool clearAtEnd);

    std::shared_ptr<platform::MovieClip> container_;
    std::shared_ptr<platform::TextField> pageTxt_;
    std::shared_ptr<platform::SimpleButton> backBtn_;
    std::shared_ptr<platform::SimpleButton> nextBtn_;
    std::shared_ptr<platform::SimpleButton> playBtn_;
    std::shared_ptr<platform::MovieClip> titleMc_;
    std::shared_ptr<TabBarView> tabBar_;
    std::shared_ptr<BombingPageVO> page_;
    std::shared_ptr<BombingVO> bombingToDelete_;
};

}  // namespace games
