#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "coreLib/loader/UploadPostHelper.h"
#include "platform/core/EventDispatcher.h"
#include "platform/log/Logger.h"
#include "platform/net/HttpCall.h"
#include "platform/net/HttpResult.h"

namespace platform {
class BitmapData;
}

namespace games {

// The upload of one picture as PNG in a multipart POST, reported as an ImageServerEvent. Its
// parameter map may be shared with other uploaders: saveImage writes its fields into it and they
// stay there until overwritten. Hold it in a shared pointer (an answer is dropped once it is gone).
class ImageSaver : public platform::EventDispatcher {
public:
    using Parameters = corelib::UploadPostHelper::Parameters;

    explicit ImageSaver(std::shared_ptr<Parameters> parameters = nullptr);

    // auth_token is written only when a token is given (an earlier one stays otherwise); then
    // username, title, spotId, id, isApp, hideInGallery and is_hardcore, flags as "true"/"false".
    void saveImage(const std::string& url, const platform::BitmapData& picture,
                   const std::optional<std::string>& token, const std::string& spotId,
                   const std::string& username = "", const std::string& title = "", std::int32_t id = 0,
                   bool isApp = false, bool hideInGallery = false, bool isHardcore = false);

    const std::shared_ptr<Parameters>& parameters() const { return parameters_; }
    // The HTTP status of the last upload that reported one; 0 before.
    int lastResponseStatus() const { return lastResponseStatus_; }

private:
    void handle(const platform::HttpResult& result);
    void fail(nlohmann::json data);

    platform::Logger log{"games.model.server::ImageSaver"};
    std::shared_ptr<Parameters> parameters_;
    platform::HttpCall call_;
    int lastResponseStatus_ = 0;
};

}  // namespace games
