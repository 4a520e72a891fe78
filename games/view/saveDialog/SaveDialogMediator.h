#pragma once

#include <memory>
#include <string>
#include <vector>

#include "coreLib/baseClasses/BaseMediator.h"
#include "games/view/saveDialog/SaveDialogView.h"
#include "platform/core/RunLoop.h"

namespace games {

class ConfigProxy;
class SaveImageVO;
class ServerProxy;

// Registered as "SAVE_DIALOG_MEDIATOR": the save run. On "SAVE_IMAGE" (body
// std::shared_ptr<SaveImageVO>) it refuses the save unless the writer may save, else shows the wait
// message and, half a second later, once that message is up, tests the coverage: too little paint ends
// the run with a message and "bombingIsUncool"; enough goes to the server model with the current spot
// and the edited bombing's id. "SAVE_IMAGE_SUCCESS" and "SAVE_IMAGE_ERROR" (body nlohmann::json: the
// failed upload's answer, or none) end the run with a message by save type and edition.
class SaveDialogMediator : public corelib::BaseMediator {
public:
    static constexpr double COVERAGE_TEST_DELAY_MS = 500;

    explicit SaveDialogMediator(std::shared_ptr<SaveDialogView> view);

    void onRegister() override;
    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const platform::Notification& note) override;

private:
    void startSave(std::shared_ptr<SaveImageVO> record);
    bool maySave() const;
    void testAndHandOver();
    void saved();
    void failed(const platform::Notification& note);
    void tell(const std::string& message);

    std::shared_ptr<ServerProxy> serverProxy_;
    std::shared_ptr<ConfigProxy> configProxy_;
    std::shared_ptr<SaveImageVO> record_;
    // The coverage test waiting for its half second.
    platform::Subscription pendingTest_;
};

}  // namespace games
