/*
 * Carries one save from request to result message. startSave keeps the record in record_, shows a
 * wait message and sets a timer; testAndHandOver then judges that record and passes it to the
 * server model. The outcome comes back as a notification, which leads to saved or failed. Both
 * models are looked up in onRegister, and until they are there, notifications get no further than
 * the base class.
 */
#include "games/view/saveDialog/SaveDialogMediator.h"

#include <nlohmann/json.hpp>

#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/ConfigProxy.h"
#include "games/model/server/ServerProxy.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/model/vo/SaveImageVO.h"
#include "games/model/vo/SpotVO.h"
#include "platform/core/Numbers.h"
#include "platform/core/Runtime.h"
#include "platform/mvc/Facade.h"
#include "platform/text/HtmlParser.h"

namespace games {

namespace {

// A key of a server answer counts when present and neither null, false, 0 nor empty text.
bool counts(const nlohmann::json& answer, const char* key) {
    // The contains test must come first, as operator[] on a const json object may not be used with
    // a missing key.
    if (!answer.is_object() || !answer.contains(key)) return false;
    const nlohmann::json& v = answer[key];
    if (v.is_null()) return false;
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) return !v.get<std::string>().empty();
    // What is left are arrays and objects, which count even when empty.
    return true;
}

// The server's text as it shows behind the heading: escaped, as it comes from outside, except the
// game's own message for a refused login, which the uploader puts in.
std::string shown(const nlohmann::json& value) {
    // A value that is not text is shown as its JSON, so the number 7 reads "7". The comparison
    // uses the unescaped text, so the game's own message keeps its markup.
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    return text == T::BOMBING_SAVE_NO_LOGIN_ERROR ? text : platform::HtmlParser::escape(text);
}

}  // namespace

SaveDialogMediator::SaveDialogMediator(std::shared_ptr<SaveDialogView> view)
    : BaseMediator(AppConsts::SAVE_DIALOG_MEDIATOR, std::move(view)) {
    log = platform::Logger("games.view.saveDialog::SaveDialogMediator");
}

void SaveDialogMediator::onRegister() {
    serverProxy_ = facade()->retrieveProxy<ServerProxy>(AppConsts::SERVER_PROXY);
    configProxy_ = facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY);
    if (!serverProxy_ || !configProxy_)
        log.error("the save run needs the server and the configuration model");
}

std::vector<std::string> SaveDialogMediator::listNotificationInterests() const {
    auto names = BaseMediator::listNotificationInterests();
    names.insert(names.end(),
                 {AppConsts::SAVE_IMAGE, AppConsts::SAVE_IMAGE_SUCCESS, AppConsts::SAVE_IMAGE_ERROR});
    return names;
}

void SaveDialogMediator::handleNotification(const platform::Notification& note) {
    BaseMediator::handleNotification(note);
    // This guard lets the methods below use both models without testing them again.
    if (!serverProxy_ || !configProxy_) return;
    if (note.name() == AppConsts::SAVE_IMAGE) {
        // Both the body and the pointer in it are tested, so a null record starts no run.
        if (const auto* record = note.bodyAs(AppConsts::SAVE_IMAGE, log); record && *record)
            startSave(*record);
    } else if (note.name() == AppConsts::SAVE_IMAGE_SUCCESS) {
        saved();
    } else if (note.name() == AppConsts::SAVE_IMAGE_ERROR) {
        failed(note);
    }
}

void SaveDialogMediator::tell(const std::string& message) {
    sendNotification(AppConsts::SHOW_INFO_MESSEAGE,
                     std::make_shared<InfoMessageVO>(message, true, true, true));
}

bool SaveDialogMediator::maySave() const {
    const auto& token = serverProxy_->token();
    // Here the token alone decides: it must be present, and an empty one refuses the save.
    if (configProxy_->isModeNoLogin()) return token && !token->empty();
    // Outside the no-login mode only a missing token refuses; a signed-in writer's empty one passes.
    return serverProxy_->isLoggedIn() && token.has_value();
}

void SaveDialogMediator::startSave(std::shared_ptr<SaveImageVO> record) {
    record_ = std::move(record);
    if (!maySave()) {
        log.info("save refused: the writer may not save");
        return tell(T::SAVE_NOT_POSSIBLE_BECAUSE_NOT_LOGGIN_IN);
    }
    const bool local = serverProxy_->saveType() == AppConsts::SAVE_TYPE_LOCAL;
    sendNotification(
        AppConsts::SHOW_INFO_MESSEAGE,
        std::make_shared<InfoMessageVO>(local ? T::BOBMING_SAVE_LOCAL : T::BOBMING_SAVE(), true));
    // The timer is held in a member because its callback uses this mediator.
    platform::RunLoop& loop = platform::Runtime::current().loop();
    // A new save takes the place of one still waiting, so a record is never handed over twice.
    pendingTest_ = loop.hold(loop.callLater(COVERAGE_TEST_DELAY_MS, [this] { testAndHandOver(); }));
}

void SaveDialogMediator::testAndHandOver() {
    if (!record_->isCoolBombing()) {
        log.info("save refused: the bombing covers too little");
        tell(T::fill(T::BOMBING_NOT_COOL,
                     {{"%PERCENT%", std::to_string(AppConsts::BOMBING_FILLED_PERCENT) + " %"}}));
        sendNotification(AppConsts::BOMBING_IS_UNCOOL);
        return;
    }
    // The spot is read at hand-over, so it is the one current after the delay, not the one at the
    // request.
    record_->spotVO = configProxy_->getSpot();
    // The record's id is replaced only when the spot has a bombing: its id text "42" becomes the
    // number 42. Otherwise the record keeps the id it came with.
    if (record_->spotVO && record_->spotVO->bombingVO)
        record_->id = platform::toInt32(platform::parseNumber(record_->spotVO->bombingVO->id));
    serverProxy_->saveImage(record_);
}

void SaveDialogMediator::saved() {
    // The save type is read when the success arrives. Any type besides the two named here gets the
    // general text.
    const std::string& type = serverProxy_->saveType();
    if (type == AppConsts::SAVE_TYPE_LOCAL)
        tell(T::BOMBING_SAVE_LOCAL_SUCCESS);
    else if (type == AppConsts::SAVE_TYPE_ONLINE_PUBLISH)
        tell(T::BOMBING_SAVE_AND_PUBLISH_SUCCESS());
    else
        tell(T::BOMBING_SAVE_SUCCESS);
}

void SaveDialogMediator::failed(const platform::Notification& note) {
    // The apps keep a device copy of a failed upload, and their text says so.
    std::string message = configProxy_->isMovieApp() ? T::BOMBING_SAVE_ERROR_APP : T::BOMBING_SAVE_ERROR;
    // Without an answer the text chosen above stays. Otherwise "error" goes before "message", and
    // either one replaces that text completely: {"error": 0, "message": "Disk full"} shows the
    // server heading with "Disk full", while {} changes nothing.
    if (const auto* answer = note.bodyAs(AppConsts::SAVE_IMAGE_ERROR, log)) {
        if (counts(*answer, "error"))
            message = T::BOMBING_SAVE_ERROR_SERVER + shown((*answer)["error"]);
        else if (counts(*answer, "message"))
            message = T::BOMBING_SAVE_ERROR_SERVER + shown((*answer)["message"]);
    }
    log.info("save failed");
    tell(message);
}

}  // namespace games
