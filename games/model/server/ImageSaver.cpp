/*
 * Encodes a picture as PNG, posts it with form fields and turns the outcome into a save event.
 * saveImage fills the parameter map and starts the call; both the HTTP result and a failed
 * encoding end in handle, which sorts the outcomes and leaves errors to fail. Listeners therefore
 * hear of a picture that can't be encoded in the same way as of a refused request, after saveImage
 * has returned.
 */
#include "games/model/server/ImageSaver.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "coreLib/utils/JsonValues.h"
#include "games/consts/T.h"
#include "games/model/server/ImageServerEvent.h"
#include "games/model/server/ServerRequest.h"
#include "platform/core/Runtime.h"
#include "platform/render/PngEncoder.h"

namespace games {

namespace {
constexpr int kStatusUnauthorized = 401;

const char* flag(bool value) {
    return value ? "true" : "false";
}
}  // namespace

// Without a map from the caller the uploader makes its own, so saveImage can write to it
// unchecked.
ImageSaver::ImageSaver(std::shared_ptr<Parameters> parameters)
    : parameters_(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

void ImageSaver::saveImage(const std::string& url, const platform::BitmapData& picture,
                           const std::optional<std::string>& token, const std::string& spotId,
                           const std::string& username, const std::string& title, std::int32_t id, bool isApp,
                           bool hideInGallery, bool isHardcore) {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // The clock's milliseconds tell uploads apart by name: at 1500 ms the file is
    // bombing_1500.png.
    const std::string fileName = "bombing_" + std::to_string(now.count()) + ".png";
    const std::vector<std::uint8_t> png = platform::PngEncoder::encode(picture);

    Parameters& fields = *parameters_;
    if (token) fields["auth_token"] = *token;
    fields["username"] = username;
    fields["title"] = title;
    fields["spotId"] = spotId;
    fields["id"] = std::to_string(id);
    fields["isApp"] = flag(isApp);
    fields["hideInGallery"] = flag(hideInGallery);
    fields["is_hardcore"] = flag(isHardcore);

    // The fields are already written at this point, so they stay in the map even when nothing is
    // sent.
    if (png.empty()) {
        log.trace("upload not sent: the picture could not be encoded");
        call_.drop();
        // The posted task may run after the uploader is gone; the weak pointer then gives nothing
        // and no event is sent.
        std::weak_ptr<platform::EventDispatcher> weak = weak_from_this();
        platform::Runtime::current().loop().post([weak] {
            if (auto alive = weak.lock())
                static_cast<ImageSaver&>(*alive).handle(
                    platform::HttpResult::refused("the picture could not be encoded"));
        });
        return;
    }
    // The length goes along because PNG data contains zero bytes, at which a plain C string would
    // end.
    const std::string body = corelib::UploadPostHelper::getPostData(
        fileName, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), &fields);
    // The header must name the boundary that getPostData put between the parts, or the server
    // can't split the body.
    call_ = ServerRequest::send(
        *this,
        platform::HttpRequest::postRaw(
            url, body,
            {{"Content-Type", "multipart/form-data; boundary=" + corelib::UploadPostHelper::getBoundary()},
             {"Cache-Control", "no-cache"}}),
        [](platform::EventDispatcher& owner, const platform::HttpResult& result) {
            static_cast<ImageSaver&>(owner).handle(result);
        });
}

void ImageSaver::handle(const platform::HttpResult& result) {
    call_.drop();
    // Only this upload's status counts: a 401 of an earlier upload says nothing about a later
    // connection failure.
    lastResponseStatus_ = result.status;
    switch (result.outcome) {
        case platform::HttpResult::Outcome::Refused:
            log.trace("upload refused: {0}", result.error);
            return fail(result.error);
        case platform::HttpResult::Outcome::ErrorStatus:
        case platform::HttpResult::Outcome::TransportFailure: {
            log.trace("upload failed: {0} (status {1}): {2}", result.outcomeName(), result.status,
                      result.error);
            nlohmann::json data = nlohmann::json::object();
            if (lastResponseStatus_ == kStatusUnauthorized) data["message"] = T::BOMBING_SAVE_NO_LOGIN_ERROR;
            return fail(std::move(data));
        }
        case platform::HttpResult::Outcome::Answer:
            break;
    }
    auto answer = ServerRequest::decode(result.body);
    // A bare null is valid JSON but holds no answer, so it fails like unreadable text.
    if (!answer || answer->is_null()) {
        log.trace("the upload's answer is no JSON value");
        return fail(nlohmann::json::object());
    }
    // A request can succeed over HTTP and still report an error in its answer; that answer is
    // passed on whole, so listeners can read its details.
    if (corelib::JsonValues::isTrue(*answer, "error")) return fail(std::move(*answer));
    dispatchEvent(ImageServerEvent(ImageServerEvent::SAVE_SUCCESS, std::move(*answer)));
}

void ImageSaver::fail(nlohmann::json data) {
    dispatchEvent(ImageServerEvent(ImageServerEvent::SAVE_ERROR, std::move(data)));
}

}  // namespace games
