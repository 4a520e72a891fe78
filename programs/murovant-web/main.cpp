// The game's browser program: the web edition in the page's canvas "#murovant". The start's content is
// packed beside the program and mounted at /content before main runs.

#include <emscripten/emscripten.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "games/BootLoader.h"
#include "games/Launcher.h"
#include "games/model/ConfigProxy.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/ContentFolderSource.h"
#include "platform/assets/FallbackAssetSource.h"
#include "platform/assets/HttpAssetSource.h"
#include "platform/core/RealClock.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/host/web/WebAudioOutput.h"
#include "platform/host/web/WebHost.h"
#include "platform/host/web/WebHttpClient.h"
#include "platform/host/web/WebMp3Decoding.h"
#include "platform/host/web/WebStoreBackend.h"
#include "platform/host/web/WebUrlOpener.h"
#include "platform/net/HttpPageViewTracker.h"
#include "platform/sound/SoundMixer.h"
#include "platform/storage/LocalStorage.h"
#include "platform/system/Settings.h"
#include "platform/system/SystemInfo.h"
#include "platform/text/FontRegistry.h"

namespace {

constexpr const char* kContent = "/content";
constexpr const char* kCanvas = "#murovant";

// 0: the page's address without query and fragment, the address the program was loaded from.
// 1: the start parameters, a JSON object of texts: the address's query, over which the embedding
// page's own (Module.murovantParameters) take precedence.
// 2: the origin of the server that served the page.
// Writes at most size bytes with the terminating zero; returns the length the whole text needs.
// clang-format off
EM_JS(int, murovant_page_text, (int which, char* buffer, int size), {
    let text;
    if (which === 0) {
        text = window.location.origin + window.location.pathname;
    } else if (which === 2) {
        text = window.location.origin;
    } else {
        const parameters = {};
        new URLSearchParams(window.location.search).forEach((value, key) => { parameters[key] = value; });
        const own = (typeof Module !== "undefined" && Module.murovantParameters) || {};
        for (const key of Object.keys(own)) parameters[key] = String(own[key]);
        text = JSON.stringify(parameters);
    }
    if (size > 0) stringToUTF8(text, buffer, size);
    return lengthBytesUTF8(text);
});
// clang-format on

std::string pageText(int which) {
    const int length = murovant_page_text(which, nullptr, 0);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    murovant_page_text(which, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::map<std::string, std::string> pageParameters() {
    std::map<std::string, std::string> parameters;
    const auto json = nlohmann::json::parse(pageText(1), nullptr, false);
    if (json.is_object())
        for (const auto& [key, value] : json.items())
            if (value.is_string()) parameters[key] = value.get<std::string>();
    return parameters;
}

// The start's content lies packed with the program; train packages and spot pictures stay beside the
// page, in its folder's content/, and are fetched when first needed.
std::shared_ptr<platform::AssetSource> contentSource(const std::shared_ptr<platform::HttpClient>& http,
                                                     platform::RunLoop& loop) {
    auto packed = std::make_shared<platform::ContentFolderSource>(kContent, loop);
    const std::string page = pageText(0);
    std::string error;
    auto beside = platform::HttpAssetSource::forContent(
        http, loop, page.substr(0, page.rfind('/') + 1) + "content/", error);
    if (!beside) {
        std::fprintf(stderr, "murovant: no content beside the page: %s\n", error.c_str());
        return packed;
    }
    return std::make_shared<platform::FallbackAssetSource>(packed, beside);
}

std::shared_ptr<platform::Settings> loadSettings() {
    auto settings = std::make_shared<platform::Settings>();
    std::ifstream in(std::string(kContent) + "/settings.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!in || !settings->mergeJson(text.str(), &error))
        std::fprintf(stderr, "murovant: the content's settings.json: %s\n", in ? error.c_str() : "missing");
    return settings;
}

}  // namespace

int main() {
    // Lives as long as the page: run() below never returns.
    static platform::Runtime runtime(std::make_shared<platform::RealClock>());
    auto settings = loadSettings();
    // The page speaks to the server that served it, whatever its host name and port.
    if (!settings->get(games::ConfigProxy::SERVER_ADDRESS_SETTING))
        settings->set(games::ConfigProxy::SERVER_ADDRESS_SETTING, pageText(2));
    runtime.provide(settings);
    auto http = std::make_shared<platform::WebHttpClient>(runtime.loop(), settings.get());
    runtime.provide<platform::HttpClient>(http);
    auto sources = std::make_shared<platform::AssetSources>();
    sources->setContent(contentSource(http, runtime.loop()));
    sources->setRemote(std::make_shared<platform::HttpAssetSource>(http, runtime.loop()));
    // The community server serves the page: its picture paths are relative to it (the configuration
    // moves to the server address when it is read).
    sources->setServerOrigin(pageText(2));
    runtime.provide(sources);
    runtime.provide(std::make_shared<platform::SystemInfo>(
        "Web", platform::SystemInfo::versionTextFor(platform::Edition::Web, "WEB")));
    runtime.provide<platform::UrlOpener>(std::make_shared<platform::WebUrlOpener>());
    runtime.provide<platform::Mp3Decoding>(std::make_shared<platform::WebMp3Decoding>());
    runtime.provide<platform::PageViewTracker>(std::make_shared<platform::HttpPageViewTracker>(
        http, settings->get(platform::HttpPageViewTracker::ADDRESS_SETTING, "")));
    auto fonts = std::make_shared<platform::FontRegistry>(platform::FontRegistry::folderSource(kContent));
    std::string fontError;
    if (!fonts->loadDefaults(&fontError)) std::fprintf(stderr, "murovant: %s\n", fontError.c_str());
    runtime.provide(fonts);
    runtime.provide(std::make_shared<platform::LocalStorage>(std::make_shared<platform::WebStoreBackend>()));
    platform::SoundMixer::current().setOutput(platform::WebAudioOutput::open());

    // The content folder is in memory: the boot package answers within a few turns.
    bool booted = false;
    games::BootLoader boot;
    boot.load([&booted](bool) { booted = true; });
    while (!booted)
        runtime.loop().turn();

    static auto stage = std::make_shared<platform::Stage>(800, 480);
    static platform::WebHost host(runtime, stage, kCanvas);
    static auto app = games::Launcher::launch(
        platform::Edition::Web, platform::StartInfo(pageText(0), pageParameters(), platform::Edition::Web),
        *stage);
    host.run();
}
