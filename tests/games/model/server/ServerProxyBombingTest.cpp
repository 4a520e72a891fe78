/*
 * Saves, deletes and rates bombings through ServerProxy against the hub's local community server,
 * then checks what was sent, what stayed on the device and which notification came back. start()
 * signs in as anna in the app or the web edition, and save() runs the loop until that one save has
 * succeeded or failed. Faults queued with failNext() have to be set before the call they should
 * hit. The SaveImageVO handed to save() is shared: its id changes during a save, and later saves
 * and checks read the new value.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "coreLib/loader/UploadPostHelper.h"
#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/server/ILocalImageSaver.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/SaveImageVO.h"
#include "games/model/vo/SpotVO.h"
#include "platform/render/BitmapData.h"
#include "tests/games/model/server/ServerTestHub.h"

using games::AppConsts;
using games::BombingVO;
using games::SaveImageVO;
using nlohmann::json;
using server::ServerEndpoint;
using testsupport::ServerFault;
namespace fs = std::filesystem;

namespace {

struct ServerProxyBombingTest : ::testing::Test {
    testsupport::ServerTestHub h;
    std::string token;

    void SetUp() override {
        h.server.addUser("anna", "password1");
        // The user is added first, since the token is issued for that name; start() then hands it
        // to the model as a start parameter.
        token = h.server.tokenFor("anna");
    }
    // A signed-in writer with a token; the apps keep device copies.
    std::shared_ptr<games::ServerProxy> start(bool app, std::map<std::string, std::string> params = {}) {
        // emplace() leaves a "token" that the caller already put into params untouched, so anna's
        // token is only the default.
        params.emplace("token", token);
        auto model =
            h.start(app ? testsupport::ServerTestHub::kAppAddress : testsupport::ServerTestHub::kWebAddress,
                    std::move(params));
        // The flag is static and outlives a model, so it is written for both editions; a web run
        // would otherwise depend on what an earlier app run left behind.
        AppConsts::isApp = app;
        model->setUsername("anna");
        return model;
    }
    // Id 0 stands for a bombing that has no id yet. The hardcore flag sits on the spot, from where
    // it reaches the first upload as is_hardcore.
    static std::shared_ptr<SaveImageVO> drawing(std::int32_t id = 0, bool hardcore = false) {
        auto spot = std::make_shared<games::SpotVO>();
        spot->id = "s_bahn";
        spot->isHardcore = hardcore;
        auto vo = std::make_shared<SaveImageVO>(std::make_shared<platform::BitmapData>(40, 20, 0xFFFF0000u),
                                                std::make_shared<platform::BitmapData>(700, 350, 0xFF00FF00u),
                                                "", "", spot);
        vo->id = id;
        return vo;
    }
    bool save(games::ServerProxy& model, std::shared_ptr<SaveImageVO> vo) {
        // Without this, a success left over from an earlier save would end the wait below at once
        // and be taken for this save's result.
        h.sent.clear();
        model.saveImage(std::move(vo));
        // True means only that an answer came, good or bad; callers look at h.last() to learn
        // which one. False means that neither notification arrived.
        return h.http.turnUntil(
            [&] { return h.last(AppConsts::SAVE_IMAGE_SUCCESS) || h.last(AppConsts::SAVE_IMAGE_ERROR); });
    }
    // Comparing the whole list with a single id also proves that no second copy of the bombing was
    // left behind.
    std::vector<std::string> deviceIds(games::ServerProxy& model) {
        std::vector<std::string> ids;
        for (const auto& bombing : model.getLocalSavedBombings())
            ids.push_back(bombing->id);
        return ids;
    }
    // Reads the stored record itself, not the model's view of it. Ids are stored as numbers and
    // formatted for the comparison. An id that isn't stored gives false too, so a false result
    // means something only together with a check of deviceIds().
    bool savedOnServer(const std::string& id) {
        for (const auto& record : *h.t.storage().open(AppConsts::SO_NAME)->get("savedBombings").list())
            if (platform::formatNumber(record.get("id").number()) == id)
                return record.get("savedOnServer").flag();
        return false;
    }
};

}  // namespace

TEST_F(ServerProxyBombingTest, AnOnlineSaveOfADeviceOnlyBombingUploadsTwiceAndKeepsOnlyTheServersCopy) {
    auto model = start(true, {{"_blog_session", "blog"}, {"battle_id", ""}});
    auto vo = drawing(0, true);
    model->setSaveType(AppConsts::SAVE_TYPE_LOCAL);
    ASSERT_TRUE(save(*model, vo));
    ASSERT_NE(h.last(AppConsts::SAVE_IMAGE_SUCCESS), nullptr);
    EXPECT_TRUE(h.server.requests().empty()) << "a local save stays on the device";
    // The local save wrote a negative device id into the shared vo, and the online save below
    // starts from that id.
    ASSERT_LT(vo->id, 0);
    // Kept as text now, because the online save replaces vo->id and the old file name could no
    // longer be built.
    const std::string deviceId = std::to_string(vo->id);
    EXPECT_EQ(deviceIds(*model), std::vector<std::string>{deviceId});
    EXPECT_TRUE(fs::exists(h.picturesFolder() + "/bombing_" + deviceId + ".png"));

    model->setSaveType(AppConsts::SAVE_TYPE_ONLINE);
    ASSERT_TRUE(save(*model, vo));
    ASSERT_NE(h.last(AppConsts::SAVE_IMAGE_SUCCESS), nullptr);
    const auto paint = h.server.requests(ServerEndpoint::UploadPaint);
    const auto mixed = h.server.requests(ServerEndpoint::UploadMixed);
    ASSERT_EQ(paint.size(), 1u);
    ASSERT_EQ(mixed.size(), 1u);
    // The first form carries the real data. The negative device id goes out as "0", since the
    // server has no bombing under it, and a plain online save asks for hideInGallery "true".
    const std::map<std::string, std::string> first{{"auth_token", token},
                                                   {"username", "anna"},
                                                   {"title", ""},
                                                   {"spotId", "s_bahn"},
                                                   {"id", "0"},
                                                   {"isApp", "true"},
                                                   {"hideInGallery", "true"},
                                                   {"is_hardcore", "true"},
                                                   {"_blog_session", "blog"}};
    for (const auto& [name, value] : first)
        EXPECT_EQ(paint[0].field(name), value) << name;
    EXPECT_FALSE(paint[0].hasField("battle_id")) << "an empty start parameter is not sent";
    EXPECT_FALSE(paint[0].hasField("authenticity_token"));
    ASSERT_NE(paint[0].part("Filedata"), nullptr);
    EXPECT_EQ(paint[0].part("Filedata")->filename, paint[0].field("Filename"));
    // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(paint[0].part("Filedata")->bytes.substr(1, 3), "PNG");
    EXPECT_EQ(paint[0].header("Cache-Control"), "no-cache");
    EXPECT_EQ(paint[0].header("Content-Type"),
              "multipart/form-data; boundary=" + corelib::UploadPostHelper::getBoundary());
    // Both uploads use the same boundary, so the whole header can be compared.
    EXPECT_EQ(mixed[0].header("Content-Type"), paint[0].header("Content-Type"));

    // By now vo->id holds the id from the first answer, which the second upload had to send.
    const std::string serverId = std::to_string(vo->id);
    ASSERT_GT(vo->id, 0);
    // The second form repeats the token, spot and session and names the bombing by its new id. The
    // other fields carry empty or "false" values, even though this is a hardcore drawing saved in
    // an app.
    const std::map<std::string, std::string> second{
        {"auth_token", token},      {"username", ""},         {"title", ""},
        {"spotId", "s_bahn"},       {"id", serverId},         {"isApp", "false"},
        {"hideInGallery", "false"}, {"is_hardcore", "false"}, {"_blog_session", "blog"}};
    for (const auto& [name, value] : second)
        EXPECT_EQ(mixed[0].field(name), value) << name;

    // The device copy has moved from the negative id to the server's: the list has one entry, the
    // old picture is gone and the new files carry the new id.
    EXPECT_EQ(deviceIds(*model), std::vector<std::string>{serverId});
    EXPECT_TRUE(savedOnServer(serverId));
    EXPECT_FALSE(fs::exists(h.picturesFolder() + "/bombing_" + deviceId + ".png"));
    EXPECT_TRUE(fs::exists(h.picturesFolder() + "/bombing_" + serverId + "_mixed_small.png"));
}

// The id in the first answer may be text or a number. A missing id or one that isn't wholly
// numeric gives "0": "4x2" is not read as 4, and the 12 sent in the first upload is not reused.
// Only the publishing save type sends hideInGallery as "false".
TEST_F(ServerProxyBombingTest, TheFirstAnswersIdGoesIntoTheSecondUploadAndPublishingShowsTheBombing) {
    const struct {
        std::string answer;
        std::string saveType;
        const char* sentId;
        const char* hidden;
    } cases[] = {
        {R"({"id": "42"})", AppConsts::SAVE_TYPE_ONLINE, "42", "true"},
        {R"({"id": 7})", AppConsts::SAVE_TYPE_ONLINE_PUBLISH, "7", "false"},
        {R"({})", AppConsts::SAVE_TYPE_ONLINE, "0", "true"},
        {R"({"id": "4x2"})", AppConsts::SAVE_TYPE_ONLINE, "0", "true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        auto model = start(false);
        // The server lives through all cases, so requests of the previous case would spoil the
        // counts of exactly one below.
        h.server.clearRequests();
        // The fault replaces only the answer to the first upload; the second one gets the server's
        // normal answer.
        h.server.failNext(ServerEndpoint::UploadPaint, ServerFault::answer(200, c.answer));
        model->setSaveType(c.saveType);
        ASSERT_TRUE(save(*model, drawing(12)));
        const auto paint = h.server.requests(ServerEndpoint::UploadPaint);
        const auto mixed = h.server.requests(ServerEndpoint::UploadMixed);
        ASSERT_EQ(paint.size(), 1u);
        EXPECT_EQ(paint[0].field("id"), "12");
        EXPECT_EQ(paint[0].field("hideInGallery"), c.hidden);
        EXPECT_EQ(paint[0].field("isApp"), "false");
        ASSERT_EQ(mixed.size(), 1u);
        EXPECT_EQ(mixed[0].field("id"), c.sentId);
    }
}

// Only a 401 gives the login message. An object with an "error" is passed on as it came even with
// status 200, while a 500, text that isn't JSON and a JSON null all end as an empty object.
TEST_F(ServerProxyBombingTest, AFailedUploadReportsItsDataAndTheWebEditionKeepsNoCopy) {
    const struct {
        ServerFault fault;
        json data;
    } cases[] = {
        {ServerFault::answer(401, R"({"error": "unauthorized"})"),
         json{{"message", games::T::BOMBING_SAVE_NO_LOGIN_ERROR}}},
        {ServerFault::answer(500, "{}"), json::object()},
        {ServerFault::notJson(), json::object()},
        {ServerFault::jsonNull(), json::object()},
        {ServerFault::answer(200, R"({"error": "Unknown spot"})"), json{{"error", "Unknown spot"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data.dump());
        auto model = start(false);
        h.server.clearRequests();
        h.server.failNext(ServerEndpoint::UploadPaint, c.fault);
        ASSERT_TRUE(save(*model, drawing()));
        const auto* failure = h.last(AppConsts::SAVE_IMAGE_ERROR);
        ASSERT_NE(failure, nullptr);
        ASSERT_NE(failure->bodyAs<json>(), nullptr);
        EXPECT_EQ(*failure->bodyAs<json>(), c.data);
        // A failed first upload ends the save, as there is no id to send the second picture under.
        EXPECT_TRUE(h.server.requests(ServerEndpoint::UploadMixed).empty());
        // The web edition has no device store at all, so the failed drawing has nowhere to be
        // kept.
        EXPECT_EQ(model->localSaver(), nullptr);
        EXPECT_TRUE(model->getLocalSavedBombings().empty());
    }
    // A refused connection.
    auto model = start(false);
    h.server.stop();
    // save() still returns true here, because a refused connection is also reported as
    // SAVE_IMAGE_ERROR.
    ASSERT_TRUE(save(*model, drawing()));
    EXPECT_EQ(*h.last(AppConsts::SAVE_IMAGE_ERROR)->bodyAs<json>(), json::object());
}

// Both saves go through the same model, so a status remembered from the first request could leak
// into the second, which never gets a status of its own.
TEST_F(ServerProxyBombingTest, AStale401DoesNotTurnALaterConnectionFailureIntoALoginMessage) {
    auto model = start(false);
    h.server.failNext(ServerEndpoint::UploadPaint, ServerFault::answer(401, "{}"));
    ASSERT_TRUE(save(*model, drawing()));
    // Makes sure that the 401 did produce the login message; without that the last check would
    // prove nothing.
    ASSERT_NE(h.last(AppConsts::SAVE_IMAGE_ERROR)->bodyAs<json>()->find("message"),
              h.last(AppConsts::SAVE_IMAGE_ERROR)->bodyAs<json>()->end());
    h.server.stop();
    ASSERT_TRUE(save(*model, drawing()));
    EXPECT_EQ(*h.last(AppConsts::SAVE_IMAGE_ERROR)->bodyAs<json>(), json::object());
}

TEST_F(ServerProxyBombingTest, TheAppsKeepADeviceCopyWhenAnUploadFails) {
    auto model = start(true);
    // First upload fails: a new bombing gets a device-only id.
    h.server.failNext(ServerEndpoint::UploadPaint, ServerFault::answer(500, "{}"));
    // One vo goes through all three saves, and its id runs from 0 to a negative device id, stays
    // there, and becomes positive once the first upload gets through.
    auto fresh = drawing();
    ASSERT_TRUE(save(*model, fresh));
    ASSERT_NE(h.last(AppConsts::SAVE_IMAGE_ERROR), nullptr);
    ASSERT_LT(fresh->id, 0);
    EXPECT_EQ(deviceIds(*model), std::vector<std::string>{std::to_string(fresh->id)});
    EXPECT_FALSE(savedOnServer(std::to_string(fresh->id)));

    // Again, for the device-only bombing: stored again under its own id.
    const std::int32_t deviceId = fresh->id;
    h.server.failNext(ServerEndpoint::UploadPaint, ServerFault::notJson());
    ASSERT_TRUE(save(*model, fresh));
    EXPECT_EQ(fresh->id, deviceId);
    EXPECT_EQ(deviceIds(*model), std::vector<std::string>{std::to_string(deviceId)});

    // Second upload fails: the copy goes under the server's id, not saved on server.
    h.server.failNext(ServerEndpoint::UploadMixed, ServerFault::answer(500, "{}"));
    ASSERT_TRUE(save(*model, fresh));
    ASSERT_NE(h.last(AppConsts::SAVE_IMAGE_ERROR), nullptr);
    ASSERT_GT(fresh->id, 0);
    // The single entry shows that the record under the negative id was replaced and not joined by
    // another.
    EXPECT_EQ(deviceIds(*model), std::vector<std::string>{std::to_string(fresh->id)});
    EXPECT_FALSE(savedOnServer(std::to_string(fresh->id)));
}

TEST_F(ServerProxyBombingTest, DeletingGoesToTheServerOnlyForServerBombingsAndToTheDeviceInTheApps) {
    auto model = start(true);
    // No save type is set here, so the model's starting one applies, which uploads and gives the
    // copy a server id.
    ASSERT_TRUE(save(*model, drawing()));
    const std::string serverId = model->getLocalSavedBombings().at(0)->id;
    model->setSaveType(AppConsts::SAVE_TYPE_LOCAL);
    ASSERT_TRUE(save(*model, drawing()));
    ASSERT_EQ(model->getLocalSavedBombings().size(), 2u);
    // waitForRequests() counts all requests since the last clearing, so the uploads have to go
    // before the deletes are counted.
    h.server.clearRequests();

    BombingVO deviceOnly;
    for (const auto& bombing : model->getLocalSavedBombings())
        if (bombing->id != serverId) deviceOnly = *bombing;
    ASSERT_EQ(deviceOnly.id.substr(0, 1), "-");
    ASSERT_FALSE(deviceOnly.fromServer);
    model->deleteBombing(deviceOnly);
    // No request may result from this delete; the count of exactly one Delete request further down
    // covers it.
    EXPECT_EQ(deviceIds(*model), std::vector<std::string>{serverId});

    // Built from JSON, the bombing counts as coming from the server, so its delete goes both to
    // the server and to the device copy with the same id.
    BombingVO fromServer(json{{"id", std::stoi(serverId)}, {"image", "a.png"}, {"image_mixed", "b.png"}});
    model->deleteBombing(fromServer);
    EXPECT_TRUE(deviceIds(*model).empty());
    const std::string index = testsupport::readFile(h.picturesFolder() + "/bombings.json");
    EXPECT_EQ(index, "[]");
    ASSERT_TRUE(h.waitForRequests(1));
    const auto deletes = h.server.requests(ServerEndpoint::Delete);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].path, "/api/v2/delete/" + serverId + ".json");
    EXPECT_EQ(deletes[0].field("auth_token"), token);
    EXPECT_EQ(deletes[0].field("id"), serverId);
}

// Pasted raw into the path, this id would give /api/v2/delete/1/../../logout.json, which resolves
// to /api/v2/logout.json. The id must reach the server unchanged in the form field without
// altering the address.
TEST_F(ServerProxyBombingTest, AnIdFromOutsideCannotChangeTheDeleteAddress) {
    auto model = start(false);
    BombingVO odd(json{{"id", "1/../../logout"}});
    model->deleteBombing(odd);
    ASSERT_TRUE(h.waitForRequests(1));
    EXPECT_TRUE(h.server.requests(ServerEndpoint::Logout).empty());
    EXPECT_EQ(h.server.requests().at(0).field("id"), "1/../../logout");
}

TEST_F(ServerProxyBombingTest, ARatingAnswerShowsTheNewScoreAndAFailedOneChangesNothing) {
    const std::int64_t id = h.server.addBombing({"anna"});
    h.server.addUser("bert", "password2");
    // Uses the hub directly, because start() would sign in as anna, who made the bombing; bert is
    // the one who rates it.
    auto model = h.start(testsupport::ServerTestHub::kWebAddress, {{"token", h.server.tokenFor("bert")}});
    const BombingVO bombing(json{{"id", id}});
    model->rateBombing(bombing);
    ASSERT_TRUE(h.waitFor(AppConsts::RATE_BOMBING_SUCCESS));
    const auto* rated = h.last(AppConsts::RATE_BOMBING_SUCCESS)->bodyAs<std::shared_ptr<BombingVO>>();
    ASSERT_NE(rated, nullptr);
    EXPECT_EQ((*rated)->id, std::to_string(id));
    EXPECT_EQ((*rated)->rateScore, 1);
    const auto request = h.server.requests(ServerEndpoint::Rate).at(0);
    EXPECT_EQ(request.path, "/api/v2/rate") << "an address without %ID% stays as it is";
    EXPECT_EQ(request.field("id"), std::to_string(id));

    // Two at once, each answered; a 500 and an answer that is no object change nothing.
    h.sent.clear();
    // The wait below looks for a log text, so older entries must not be able to satisfy it.
    h.t.log().clear();
    // The two faults are queued, one for each of the following ratings.
    h.server.failNext(ServerEndpoint::Rate, ServerFault::answer(500, "{}"));
    h.server.failNext(ServerEndpoint::Rate, ServerFault::answer(200, "[1]"));
    model->rateBombing(bombing);
    model->rateBombing(bombing);
    ASSERT_TRUE(h.http.turnUntil([&] { return h.t.log().contains("request failed"); }));
    // The requests were not cleared, so the first rating counts as well: 1 + 2 = 3, and the
    // guest's rating later makes 4.
    ASSERT_TRUE(h.waitForRequests(3));
    EXPECT_EQ(h.last(AppConsts::RATE_BOMBING_SUCCESS), nullptr);

    // Without a token the form says "null".
    auto guest = h.start();
    guest->rateBombing(bombing);
    ASSERT_TRUE(h.waitForRequests(4));
    EXPECT_EQ(h.server.requests(ServerEndpoint::Rate).back().field("auth_token"), "null");
}
