#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/view/base/CenteredView.h"
#include "platform/mvc/NotificationName.h"

namespace platform {
class MovieClip;
class Shape;
class SimpleButton;
}  // namespace platform

namespace games {

class PoliceLights;
class SpotVO;

// The paint toolbar along the bottom of the paint screen, the drawn symbol "OverlayMenuView": the
// brush panel, action, clear, zoom, undo, hand-mode and full-screen buttons, the save menu with its
// three ways of saving, and the hardcore time display with the police lights. It sends everything as
// view requests and takes its state from its mediator. Starts invisible at opacity 0.
//
// The keys Z, M, U and B act as clicks on zoom, hand mode, undo and the brush panel while no text
// field has the keyboard's focus, and only where that click could be made (the button shown, taking
// the pointer and under no box or unseen screen), so typing a name, a key under a message or after a
// publish never changes the drawing.
class OverlayMenuView : public CenteredView {
public:
    static constexpr const char* SYMBOL = "OverlayMenuView";

    OverlayMenuView();

    // Hand mode off, save menu closed, fade in over 0.5 s.
    void show() override;

    // The time display shows exactly on a hardcore spot; there, with restartPolice, a fresh countdown
    // of the spot's time limit starts. Elsewhere the countdown and lights stay as they are.
    void setHardcoreMode(const std::shared_ptr<SpotVO>& spot, bool restartPolice);
    void stopHardcoreMode();

    // Only in the apps; the web edition never shows the local save.
    void showSaveLocalBtn(bool visible);
    void showSaveOnlineBtn(bool visible);
    void setFullscreen(bool on);
    void disableFullscreenBtns();
    void enableZoomAndMove(bool on);
    // Saving barred for the run: the save button dimmed and dead.
    void setDemoMode(bool on);
    // Save (unless in the demo mode) and undo back in use after a publish.
    void enableButtons();
    // By the save chosen last: an online save hides the local one, a publish dims save and undo and
    // announces "bombingPublished".
    void handleSaveSuccess();
    // Stores the mode, shows it on the hand button and sends "switchHandmode", also when it did not
    // change.
    void setHandMode(bool on);

    bool handMode() const { return handMode_; }
    bool demoMode() const { return demoMode_; }
    // The save chosen last: "" at first, then a save type of AppConsts.
    const std::string& saveType() const { return saveType_; }
    bool saveMenuOpen() const;
    const std::shared_ptr<PoliceLights>& policeLights() const { return policeLights_; }

protected:
    void onAddedToStage() override;

private:
    void onClick(const std::shared_ptr<platform::DisplayObject>& button, void (OverlayMenuView::*action)());
    void request(const platform::NotificationName<>& name, std::string type = "");
    void ask(const char* text, void (OverlayMenuView::*onOk)());
    void onKey(std::uint32_t keyCode);
    bool takesClick(const platform::DisplayObject& button) const;
    void setSaveMenuOpen(bool open);
    // Local, online and publish, top to bottom as drawn.
    std::array<std::shared_ptr<platform::SimpleButton>, 3> saveButtons() const;
    void layOutSaveMenu();
    static void setUsable(platform::SimpleButton& button, bool usable);

    void preferencesClicked();
    void actionClicked();
    void deleteClicked();
    void clearConfirmed();
    void zoomClicked();
    void undoClicked();
    void handClicked();
    void fullscreenClicked();
    void saveMenuClicked();
    void saveLocalClicked();
    void saveOnlineClicked();
    void publishOnlineClicked();
    void chooseSave(const char* saveType);
    void save();

    std::shared_ptr<platform::MovieClip> saveMenu_;
    std::shared_ptr<platform::SimpleButton> saveLocalBtn_, saveOnlineBtn_, publishOnlineBtn_;
    std::shared_ptr<platform::Shape> savePanel_;
    // The drawn y of the save buttons' places, top to bottom, and of the panel's top edge.
    std::vector<double> saveSlots_;
    double savePanelTop_ = 0;
    std::shared_ptr<platform::SimpleButton> preferencesBtn_, actionBtn_, fullscreenOnBtn_, fullscreenOffBtn_;
    std::shared_ptr<platform::MovieClip> zoomBtn_, handBtn_;
    std::shared_ptr<platform::SimpleButton> saveBtn2_, deleteBtn2_, undoBtn_;
    std::shared_ptr<platform::MovieClip> timeDisplay_;
    std::shared_ptr<PoliceLights> policeLights_;

    bool handMode_ = false;
    bool demoMode_ = false;
    std::string saveType_;
    platform::Subscription keyListener_;
};

}  // namespace games
