#pragma once

#include <memory>
#include <string>
#include <vector>

#include "coreLib/baseClasses/BaseMediator.h"
#include "games/view/paint/PaintView.h"

namespace games {

class ConfigProxy;
class SaveImageVO;

// Registered as "PAINT_MEDIATOR": shows the paint screen on the current spot at "START_PAINT" and hides
// it when another screen opens, hands it the brush and the toolbar's commands, builds the save record
// at "SAVE_CURRENT_IMAGE" and hands the drawing to the post-painting replay. The save record goes with the
// drawing: renewed at every "CLEAR_CANVAS" and every "START_PAINT" that sets a spot up afresh, kept by the
// return from the replay; every save of one drawing goes out on one record, so it carries the id the
// first save was given.
class PaintMediator : public corelib::BaseMediator {
public:
    explicit PaintMediator(std::shared_ptr<PaintView> view);

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const platform::Notification& note) override;

    const std::shared_ptr<SaveImageVO>& saveVO() const { return saveVO_; }

private:
    std::shared_ptr<ConfigProxy> config() const;

    std::shared_ptr<PaintView> view_;
    std::shared_ptr<SaveImageVO> saveVO_;
};

}  // namespace games
