/*
 * Fills a gallery cell from its symbol and one bombing, but loads the picture only when the cell
 * reaches the stage, since the stage's width decides which size to fetch. The buttons and the cell
 * itself each raise a BlackbookEvent with the same bombing. The cell's own click handler leaves
 * out clicks that began on a button, so one tap makes one request.
 */
#include "games/view/blackbook/BlackbookImage.h"

#include <string>

#include "coreLib/view/ImageLoader.h"
#include "games/model/vo/BombingVO.h"
#include "games/view/blackbook/BlackbookEvent.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "platform/text/HtmlParser.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tweener.h"

namespace games {

namespace {
constexpr const char* kSymbol = "BlackbookImage";
constexpr double kFadeSeconds = 0.4;
}  // namespace

BlackbookImage::BlackbookImage(std::shared_ptr<BombingVO> bombing, bool showButtons)
    : bombing_(std::move(bombing)), showButtons_(showButtons) {
    log = platform::Logger("games.view.blackbook::BlackbookImage");
}

void BlackbookImage::initialize() {
    if (!platform::SymbolBuilder::fill(*this, kSymbol))
        log.error("no art for the gallery cell (\"{0}\")", kSymbol);
    image_ = getChild<platform::MovieClip>("image");
    imageMask_ = getChildByName("imageMask");
    deleteBtn_ = getChild<platform::SimpleButton>("deleteBtn");
    editBtn_ = getChild<platform::SimpleButton>("editBtn");
    if (!image_ || !imageMask_) log.error("the cell's art lacks image or imageMask: it shows no picture");

    if (deleteBtn_) {
        deleteBtn_->setVisible(showButtons_);
        deleteBtn_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) {
            // Does not bubble, so it stops at the listener BlackbookView puts on the cell. If it
            // bubbled, the mediator's listener on the view would delete before the user has
            // confirmed.
            dispatchEvent(BlackbookEvent(BlackbookEvent::DELETE, bombing_));
        });
    }
    // Edit is withheld only when both flags are set; a bombing that is not from the server stays
    // editable even if published is true.
    if (editBtn_) {
        // A published server bombing can no longer be changed.
        editBtn_->setVisible(showButtons_ && !(bombing_->fromServer && bombing_->published));
        editBtn_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) {
            dispatchEvent(BlackbookEvent(BlackbookEvent::EDIT, bombing_, true));
        });
    }
    if (image_) image_->setAlpha(0);
    // Name and date are escaped because the field reads HTML: a "<" in a user name would otherwise
    // start a tag.
    if (auto location = getChild<platform::TextField>("locationTxt"))
        location->setHtmlText("<b>" + platform::HtmlParser::escape(bombing_->username) +
                              "</b>\n<font size='9'>" + platform::HtmlParser::escape(bombing_->createdAt) +
                              "</font>");
    if (auto stars = getChild<platform::MovieClip>("stars")) {
        stars->setVisible(bombing_->rateScore > 0);
        if (auto count = stars->getChild<platform::TextField>("countTxt"))
            count->setText(std::to_string(bombing_->rateScore));
    }
    addEventListener(platform::MouseEvent::CLICK, [this](platform::Event& e) { clicked(e); });
    // One-shot, so a cell that is taken off the stage and added again does not load a second
    // picture.
    stageListener_ = listen(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) {
        stageListener_.reset();
        onAddedToStage();
    });
}

void BlackbookImage::onAddedToStage() {
    if (!image_ || !imageMask_) return;
    const bool wide = stage() && stage()->stageWidth() > MEDIUM_PICTURE_STAGE_WIDTH;
    // A stage 1200 wide takes the medium picture, one of exactly 1000 the small one. An empty
    // small address falls back to medium at any width.
    const std::string& address =
        bombing_->imageMixedSmall.empty() || wide ? bombing_->imageMixedMedium : bombing_->imageMixedSmall;
    loader_ = std::make_shared<corelib::ImageLoader>(
        "", std::nullopt, platform::Rectangle{0, 0, imageMask_->width(), imageMask_->height()});
    image_->addChild(loader_);
    // A picture that fails leaves the cell without one; nothing is reported.
    loader_->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) {
        platform::Tweener::to(*image_, kFadeSeconds).alpha(1).ease(platform::Easing::quadOut);
    });
    platform::LoaderContext context;
    context.checkPolicyFile = true;
    // Started after the COMPLETE listener is in place, so even a picture that is ready at once
    // fades in.
    loader_->load(address, context);
}

void BlackbookImage::clicked(platform::Event& event) {
    // The target may lie deep inside a button, so its parents are searched up to this cell.
    for (auto* target = dynamic_cast<platform::DisplayObject*>(event.target()); target && target != this;
         target = target->parent())
        if (target == deleteBtn_.get() || target == editBtn_.get()) return;
    dispatchEvent(BlackbookEvent(BlackbookEvent::SHOW, bombing_, true));
}

}  // namespace games
