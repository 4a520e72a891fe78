/*
 * Builds the display tree, starts the hub and keeps the background stretched to the stage.
 * Initialisation needs a stage and runs in a fixed order: flags, layers, background, hub, then
 * stage settings and the resize listener. The getters hand out the layers, so these have to exist
 * before the hub starts.
 */
#include "games/MainWeb.h"

#include "games/ApplicationFacade.h"
#include "games/consts/AppConsts.h"
#include "platform/assets/ClassSpace.h"
#include "platform/assets/SymbolBuilder.h"
#include "platform/display/Stage.h"

namespace games {

namespace {
constexpr const char* kBackgroundSymbol = "MainBg_design";
constexpr int kBackgroundFrames = 3;
constexpr int kSmallStageMaxHeight = 490;
constexpr int kMediumStageMaxHeight = 778;
}  // namespace

MainWeb::MainWeb(platform::StartInfo startInfo) : startInfo_(std::move(startInfo)) {
    setName("main");
}

void MainWeb::initialize() {
    if (stage()) {
        init();
        return;
    }
    addedListener_ = listen(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) {
        // One-shot: with the subscription dropped on the first event, being added to the stage
        // again does not build a second set of layers.
        addedListener_.reset();
        init();
    });
}

void MainWeb::init() {
    AppConsts::adjustConstsFromCompilerArgs();

    containerLayer_ = std::make_shared<platform::Sprite>();
    containerLayer_->setName("container");
    addChild(containerLayer_);
    mainLayer_ = std::make_shared<platform::Sprite>();
    mainLayer_->setName("mainLayer");
    containerLayer_->addChild(mainLayer_);
    loaderLayer_ = std::make_shared<platform::Sprite>();
    loaderLayer_->setName("loaderLayer");
    containerLayer_->addChild(loaderLayer_);
    background_ = platform::SymbolBuilder::create(platform::ClassSpace::current().symbol(kBackgroundSymbol));
    if (!background_) {
        // An empty clip of the same frames keeps the resize handling as it is.
        log.warn("no background art (\"{0}\"): the background stays empty", kBackgroundSymbol);
        background_ = std::make_shared<platform::MovieClip>();
        background_->setTotalFrames(kBackgroundFrames);
    }
    background_->setName("background");
    background_->gotoAndStop(1);
    mainLayer_->addChild(background_);

    // sharedFromThis() needs a shared_ptr to own the object already, so this cannot run from the
    // constructor.
    ApplicationFacade::getInstance()->startup(std::static_pointer_cast<MainWeb>(sharedFromThis()));

    platform::Stage* s = stage();
    s->setScaleMode(platform::Stage::SCALE_NO_SCALE);
    s->setAlign(platform::Stage::ALIGN_TOP_LEFT);
    resizeListener_ = s->listen(platform::Event::RESIZE, [this](platform::Event&) { handleResize(); });
    // Called once directly, so the background fits the present size without waiting for a resize
    // event.
    handleResize();
}

void MainWeb::handleResize() {
    const platform::Stage* s = stage();
    if (!s) return;
    const int h = s->stageHeight();
    // Both limits are inclusive: height 490 gives frame 1, 491 and 778 give frame 2, 779 gives
    // frame 3.
    background_->gotoAndStop(h <= kSmallStageMaxHeight ? 1 : h <= kMediumStageMaxHeight ? 2 : 3);
    background_->setWidth(s->stageWidth());
    background_->setHeight(h);
}

}  // namespace games
