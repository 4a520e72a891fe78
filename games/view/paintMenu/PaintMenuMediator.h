#pragma once

#include <memory>
#include <string>
#include <vector>

#include "coreLib/baseClasses/BaseMediator.h"
#include "games/view/paintMenu/PaintMenu.h"

namespace games {

// Registered as "PAINT_MENU_MEDIATOR": "OPEN_BRUSH_MENU" hides the brush panel when it is fully shown
// and shows it otherwise (also while it still fades in); "canvasPaintStart" (body: the stroke's colour,
// std::uint32_t 0xRRGGBB) records the colour in the recent colours. The panel's "CHANGE_BRUSH" goes
// out unchanged.
class PaintMenuMediator : public corelib::BaseMediator {
public:
    explicit PaintMenuMediator(std::shared_ptr<PaintMenu> view);

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const platform::Notification& note) override;

private:
    std::shared_ptr<PaintMenu> view_;
};

}  // namespace games
