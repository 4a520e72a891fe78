/*
 * Collects the files the game needs at the start and hands them to the asset model as one batch.
 * The supplied bombings are decoded first and stored in the configuration model, where the start
 * routing reads them again after loading. Their pictures join the batch under the ids by which
 * that routing later looks them up.
 */
#include "games/controller/assetloading/LoadAssetsCommand.h"

#include <nlohmann/json.hpp>

#include "games/consts/AppConsts.h"
#include "games/model/AssetsProxy.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/BombingVO.h"
#include "platform/mvc/Facade.h"

namespace games {

using platform::BatchItem;

namespace {

// The package format's file name extension.
constexpr const char* PACKAGE_EXTENSION = ".mvp";
// The weights count relative to each other: the configuration and four packages make 5 + 4 * 88 =
// 357, and two bombing pictures raise that to 457.
constexpr double CONFIG_WEIGHT = 5;
constexpr double PACKAGE_WEIGHT = 88;
constexpr double BOMBING_WEIGHT = 50;

}  // namespace

std::optional<std::vector<nlohmann::json>> LoadAssetsCommand::decodeBombings(
    const std::optional<std::string>& text, const platform::Logger& log) {
    if (!text || text->empty()) return std::nullopt;
    // With exceptions switched off, malformed text gives a discarded value instead of a throw, and
    // the test below catches it.
    const nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    // The text itself stays out of the log: it comes from the page.
    if (parsed.is_discarded() || !parsed.is_array()) {
        log.warn("the start parameter bombings is not a JSON array: no bombings supplied");
        return std::nullopt;
    }
    std::vector<nlohmann::json> bombings;
    for (const nlohmann::json& bombing : parsed) {
        if (bombing.is_object())
            bombings.push_back(bombing);
        else
            log.warn("a supplied bombing that is not a JSON object is left out");
    }
    // A list of nothing but unusable entries counts as no list: [7] gives nullopt, while [{}, 7]
    // gives one object. A returned vector is therefore not empty.
    if (bombings.empty()) return std::nullopt;
    return bombings;
}

void LoadAssetsCommand::execute(const platform::Notification& note) {
    log.trace("execute {0}", note.name());
    const auto config = facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY);
    const auto assets = facade()->retrieveProxy<AssetsProxy>(AppConsts::ASSET_PROXY);
    if (!config || !assets) {
        log.error("execute() needs the configuration and the asset model: nothing is loaded");
        return;
    }
    // The extension is added before getVersionPath() sees the path, so "assets/menu" is passed as
    // "assets/menu.mvp".
    const auto package = [&config](const char* path, const char* id) {
        return AssetsProxy::FileEntry{config->getVersionPath(std::string(path) + PACKAGE_EXTENSION),
                                      id,
                                      PACKAGE_WEIGHT,
                                      BatchItem::Kind::Package,
                                      {}};
    };
    std::vector<AssetsProxy::FileEntry> files = {
        {config->getVersionPath("config.xml"), "configXML", CONFIG_WEIGHT, BatchItem::Kind::Xml, {}},
        package("assets/blackbook", "blackbook"),
        package("assets/menu", "menuAssets"),
        package("assets/overlays", "overlayAssets"),
        package("assets/spotImages", "spotImages"),
    };

    // This also runs when nothing was supplied, and then stores nullopt.
    config->setBombings(decodeBombings(config->startInfo().parameter("bombings"), log));
    if (const auto& bombings = config->bombings()) {
        for (const nlohmann::json& bombing : *bombings) {
            const BombingVO record(bombing);
            const auto url = bombing.find("url");
            // The test for a missing key must come before url is dereferenced, and the type test
            // before get<std::string>(), which throws on other types.
            if (record.id.empty() || url == bombing.end() || !url->is_string() ||
                url->get<std::string>().empty()) {
                log.warn("a supplied bombing without id or url: its picture is not loaded");
                // Only the picture is left out. The entry stays in the configuration model, and
                // processSuppliedBombings() drops it later if no picture is found for it.
                continue;
            }
            platform::LoaderContext context;
            context.checkPolicyFile = true;  // its pixels are mapped onto the scenes
            files.push_back({url->get<std::string>(), record.assetsId, BOMBING_WEIGHT,
                             BatchItem::Kind::Picture, context});
        }
    }
    assets->loadAssets(files);
}

}  // namespace games
