#include "games/MainWeb.h"

#include "games/ApplicationFacade.h"
#include "games/consts/AppConsts.h"
#include "platform/display/Stage.h"

namespace games {

namespace {
constexpr int kBackgroundFrames = 3;
constexpr int kSmallStageMaxHeight = 490;
constexpr int kMediumStageMaxHeight = 778;
}  // namespace

MainWeb::MainWeb(platform::StartInfo startInfo) : startInfo_(std::move(startInfo)) { setName("main"); }

void MainWeb::initialize() {
    if (stage()) {
        init();
        return;
    }
    addedListener_ = addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) {
        removeEventListener(addedListener_);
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
    background_ = std::make_shared<platform::MovieClip>();
    background_->setName("background");
    background_->setTotalFrames(kBackgroundFrames);
    background_->gotoAndStop(1);
    mainLayer_->addChild(background_);

    ApplicationFacade::getInstance()->startup(std::static_pointer_cast<MainWeb>(sharedFromThis()));

    platform::Stage* s = stage();
    s->setScaleMode(platform::Stage::SCALE_NO_SCALE);
    s->setAlign(platform::Stage::ALIGN_TOP_LEFT);
    s->addEventListener(platform::Event::RESIZE, [this](platform::Event&) { handleResize(); });
    handleResize();
}

void MainWeb::handleResize() {
    const platform::Stage* s = stage();
    if (!s) return;
    const int h = s->stageHeight();
    background_->gotoAndStop(h <= kSmallStageMaxHeight ? 1 : h <= kMediumStageMaxHeight ? 2 : 3);
    background_->setWidth(s->stageWidth());
    background_->setHeight(h);
}

}  // namespace games
