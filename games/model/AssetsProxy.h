#pragma once

#include <memory>
#include <string>

#include "platform/assets/BatchLoader.h"
#include "platform/assets/BatchLoaderEvent.h"
#include "platform/log/Logger.h"
#include "platform/mvc/Proxy.h"
#include "platform/render/BitmapData.h"
#include "games/consts/AppConsts.h"

namespace games {

// Registered as "ASSET_PROXY": loads the configuration file and the asset packages in one weighted batch.
class AssetsProxy : public platform::Proxy {
public:
    explicit AssetsProxy(std::string name = AppConsts::ASSET_PROXY) : Proxy(std::move(name)) {}

    void initialize() override {
        Proxy::initialize();
        initLoader();
    }

    const std::shared_ptr<platform::BatchLoader>& loader() const { return _loader; }

    // The picture loaded under the id, or null (logged).
    std::shared_ptr<platform::BitmapData> getBitmap(const std::string& id) const {
        auto picture = _loader ? _loader->getPicture(id) : nullptr;
        std::string error;
        auto bitmap = picture ? picture->bitmap(error) : nullptr;
        if (!bitmap) log.error("Bitmap with id {0} not found! Schreibweise überprüfen.", id);
        return bitmap;
    }

protected:
    // Makes the batch named loaderName and routes its events to the three handlers.
    virtual void initLoader() {
        _loader = std::make_shared<platform::BatchLoader>(loaderName);
        _loader->addEventListener(platform::Event::COMPLETE, [this](platform::Event& e) {
            onAllLoaded(dynamic_cast<platform::BatchLoaderEvent*>(&e));
        });
        _loader->addEventListener(platform::BatchLoaderEvent::PROGRESS, [this](platform::Event& e) {
            if (auto* event = dynamic_cast<platform::BatchLoaderEvent*>(&e)) onAllProgress(*event);
        });
        _loader->addEventListener(platform::BatchLoaderEvent::ERROR, [this](platform::Event& e) {
            if (auto* event = dynamic_cast<platform::BatchLoaderEvent*>(&e)) onAllError(*event);
        });
    }
    virtual void onAllError(const platform::BatchLoaderEvent& event) {}
    virtual void onAllProgress(const platform::BatchLoaderEvent& event) {}
    virtual void onAllLoaded(const platform::BatchLoaderEvent* event) {}

    std::string loaderName = "AssetsLoader";
    std::shared_ptr<platform::BatchLoader> _loader;
    platform::Logger log{"games.model::AssetsProxy"};
};

}  // namespace games
