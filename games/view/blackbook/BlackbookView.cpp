/*
 * Shows one page of bombings as a grid of four columns, with arrows, page text and a play button.
 * page_ is the page object on show, while page and pages are the numbers the arrows work with. An
 * arrow changes the number and sends a request; the grid changes only when setBombings receives
 * another page object. initialize must run before the other methods, which use most of its
 * pointers unchecked, and setBlackbook before setBombings, because cells take the mode when they
 * are created.
 */
#include "games/view/blackbook/BlackbookView.h"

#include <string>

#include "coreLib/events/ViewToMediatorNotificationEvent.h"
#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/vo/BombingPageVO.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/view/blackbook/BlackbookEvent.h"
#include "games/view/blackbook/BlackbookImage.h"
#include "games/view/blackbook/TabBarView.h"
#include "platform/assets/CodeClasses.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/core/Create.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/SimpleButton.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tweener.h"

namespace games {

namespace {

constexpr double kFadeSeconds = 0.5;
constexpr double kArrowFadeSeconds = 0.4;
constexpr int kColumns = 4;
constexpr double kCellWidth = 182;
constexpr double kCellHeight = 106;
constexpr int kBlackbookFrame = 1;
constexpr int kHallOfFameFrame = 2;

std::string pageText(int page, int pages) {
    return "Page " + std::to_string(page) + " / " + std::to_string(pages);
}

}  // namespace

BlackbookView::BlackbookView() {
    log = platform::Logger("games.view.blackbook::BlackbookView");
    setName("blackbook");
    scaleToScreenSize = true;
    useAppSize = true;
}

void BlackbookView::initialize() {
    setVisible(false);
    setAlpha(0);
    auto& classes = platform::CodeClasses::current();
    // Defined before fill, so the symbol's tab bar can be built as a TabBarView, the type getChild
    // asks for below. The find keeps a second screen from defining the class again.
    if (!classes.find("TabBarView")) classes.define<TabBarView>("TabBarView");
    if (!platform::SymbolBuilder::fill(*this, SYMBOL))
        log.error("no art for the galleries (\"{0}\")", SYMBOL);
    container_ = getChild<platform::MovieClip>("container");
    pageTxt_ = getChild<platform::TextField>("pageTxt");
    backBtn_ = getChild<platform::SimpleButton>("backBtn");
    nextBtn_ = getChild<platform::SimpleButton>("nextBtn");
    playBtn_ = getChild<platform::SimpleButton>("playBtn");
    titleMc_ = getChild<platform::MovieClip>("titleMc");
    tabBar_ = getChild<TabBarView>("tabBar");
    if (!container_ || !pageTxt_ || !backBtn_ || !nextBtn_ || !playBtn_ || !titleMc_ || !tabBar_) {
        log.error("the art of \"{0}\" lacks container, pageTxt, backBtn, nextBtn, playBtn, titleMc or tabBar",
                  SYMBOL);
        if (!container_) container_ = std::make_shared<platform::MovieClip>();
        if (!pageTxt_) pageTxt_ = std::make_shared<platform::TextField>();
        if (!backBtn_) backBtn_ = std::make_shared<platform::SimpleButton>();
        if (!nextBtn_) nextBtn_ = std::make_shared<platform::SimpleButton>();
        if (!playBtn_) playBtn_ = std::make_shared<platform::SimpleButton>();
    }
    // Pins the title to the stage's top-right corner. If it is null, CenteredView looks for a
    // child named topRightMc instead.
    topRightMc = titleMc_;
    for (const auto& button : {backBtn_, nextBtn_, playBtn_}) {
        button->setVisible(false);
        button->setAlpha(0);
    }
    backBtn_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { back(); });
    nextBtn_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { next(); });
    playBtn_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { playClicked(); });
}

void BlackbookView::show() {
    CenteredView::show();
    platform::Tweener::to(*this, kFadeSeconds).autoAlpha(1).ease(platform::Easing::quadOut);
}

void BlackbookView::hide() {
    fade(true);
}

void BlackbookView::hideWithoutDestroy() {
    fade(false);
}

void BlackbookView::fade(bool clearAtEnd) {
    auto tween = platform::Tweener::to(*this, kFadeSeconds).autoAlpha(0).ease(platform::Easing::quadIn);
    if (!clearAtEnd) return;
    // The grid is cleared only once the screen has faded out, so the cells do not vanish while
    // still in sight.
    tween.onComplete([this] { clearGrid(); });
}

// Leaves page_ set. To have the same page object drawn after this, a caller must first reset it,
// as the mediator does with setBombings() on a fresh opening.
void BlackbookView::clearGrid() {
    clearCells();
    for (const auto& button : {backBtn_, nextBtn_, playBtn_}) {
        // An arrow's fade that is still running would otherwise go on changing the button after it
        // is hidden here.
        platform::Tweener::killTweensOf(*button);
        button->setVisible(false);
        button->setAlpha(0);
    }
    pageTxt_->setText(pageText(0, 0));
}

void BlackbookView::showEmpty() {
    // With no page, playClicked sends nothing, and whichever page comes next is drawn.
    page_.reset();
    clearGrid();
}

void BlackbookView::setBombings(std::shared_ptr<BombingPageVO> shown) {
    // Compares the objects, not their contents: a page altered in place and passed again is not
    // redrawn.
    if (shown == page_) return;
    page_ = std::move(shown);
    // A null page stops here, so the old cells, page text and arrows remain until another page or
    // clearGrid replaces them.
    if (!page_) return;

    clearCells();
    const auto& bombings = page_->bombings;
    // A missing list counts as no cells, and bombings beyond BOMBINGS_PER_PAGE are not drawn.
    const std::size_t cells =
        bombings ? std::min<std::size_t>(bombings->size(), AppConsts::BOMBINGS_PER_PAGE) : 0;
    for (std::size_t i = 0; i < cells; ++i) {
        auto cell = platform::create<BlackbookImage>((*bombings)[i], isBlackbook);
        // Named by place, as scripted runs point at them.
        cell->setName("cell" + std::to_string(i + 1));
        cell->addEventListener<BlackbookEvent>(
            BlackbookEvent::DELETE, [this](BlackbookEvent& event) { confirmDelete(event.bombing); });
        // For i = 5 the column is 5 % 4 = 1 and the row 5 / 4 = 1, which puts the cell at 182,
        // 106. The row needs the integer division, done before the multiplication.
        cell->setX(static_cast<double>(i % kColumns) * kCellWidth);
        cell->setY(static_cast<double>(i / kColumns) * kCellHeight);
        container_->addChild(cell);
    }
    // Overwrites the number an arrow may have counted ahead, so the page that arrived decides. It
    // has to happen before updateArrows, which works from these numbers.
    page = page_->page;
    pages = page_->pages;
    pageTxt_->setText(pageText(page, pages));
    updateArrows();
    playBtn_->setVisible(cells > 0);
    playBtn_->setAlpha(1);
}

void BlackbookView::clearCells() {
    container_->removeChildren();
}

void BlackbookView::updateArrows() {
    const auto arrow = [](const std::shared_ptr<platform::SimpleButton>& button, bool usable) {
        // Clicks are switched off at once, while the arrow is still fading out.
        button->setMouseEnabled(usable);
        platform::Tweener::to(*button, kArrowFadeSeconds).autoAlpha(usable ? 1 : 0);
    };
    arrow(nextBtn_, hasNext());
    arrow(backBtn_, hasPrev());
}

// Affects the tabs, the title and cells created later; cells already in the grid keep their
// buttons.
void BlackbookView::setBlackbook(bool blackbook) {
    isBlackbook = blackbook;
    if (tabBar_) tabBar_->setVisible(!blackbook);
    if (titleMc_) titleMc_->gotoAndStop(blackbook ? kBlackbookFrame : kHallOfFameFrame);
}

void BlackbookView::setTab(const std::string& type) {
    if (tabBar_) tabBar_->setTab(type);
}

void BlackbookView::next() {
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(AppConsts::PLAY_GAME_SOUND, {},
                                                           AppConsts::SND_BUTTON_CLICK));
    if (hasNext()) {
        // Counted before the request, which sends this number: from page 2 it asks for page 3. The
        // page text changes only when the page arrives.
        ++page;
        requestPage();
    }
    updateArrows();
}

void BlackbookView::back() {
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(AppConsts::PLAY_GAME_SOUND, {},
                                                           AppConsts::SND_BUTTON_CLICK));
    if (hasPrev()) {
        --page;
        requestPage();
    }
    updateArrows();
}

void BlackbookView::requestPage() {
    // The page number in the body is what marks this as an arrow's request for the mediator.
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(
        isBlackbook ? AppConsts::OPEN_BLACKBOOK : AppConsts::OPEN_HALL_OF_FAME, page));
}

void BlackbookView::playClicked() {
    // Without a page (a tab whose page failed) the tap sends nothing, not even its sound.
    if (!page_) return;
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(AppConsts::PLAY_GAME_SOUND, {},
                                                           AppConsts::SND_BUTTON_CLICK));
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(AppConsts::PLAY_MOVIE_FROM_HALL_OF_FAME, page_));
}

void BlackbookView::confirmDelete(const std::shared_ptr<BombingVO>& bombing) {
    // The callback reads this member when the box is answered, so it concerns the bombing asked
    // about last.
    bombingToDelete_ = bombing;
    // The box may be answered after anything; the screen lives for the whole run, but a test's may not.
    std::weak_ptr<platform::EventDispatcher> weak = weak_from_this();
    auto confirm = [weak] {
        auto self = std::static_pointer_cast<BlackbookView>(weak.lock());
        // Sent from the view itself, where the mediator listens. After the view is gone the lock
        // gives null and the answer has no effect.
        if (self && self->bombingToDelete_)
            self->dispatchEvent(BlackbookEvent(BlackbookEvent::DELETE, self->bombingToDelete_));
    };
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(
        AppConsts::SHOW_INFO_MESSEAGE,
        std::make_shared<InfoMessageVO>(T::BOMBING_DELETE_CHECK, true, false, true, true, 0, confirm)));
}

}  // namespace games
