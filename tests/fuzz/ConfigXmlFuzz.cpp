// The configuration file: XML parsing, then the configuration model's reading of the document (the
// environment, spot groups, spots and trains) and the playlist's sound entries.
#include <any>
#include <memory>

#include "games/model/ConfigProxy.h"
#include "games/model/vo/SoundVO.h"
#include "platform/core/Create.h"
#include "platform/xml/XmlDocument.h"
#include "tests/fuzz/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::FuzzRuntime run;
    platform::XmlDocument document = platform::XmlDocument::parse(fuzzsupport::FuzzRuntime::text(data, size));
    if (!document.ok()) return 0;
    for (const platform::XmlNode& node : document.root().children("sounds").children("sound"))
        games::SoundVO(node).toString();
    auto config = platform::create<games::ConfigProxy>();
    config->setData(std::any(document));
    config->updateSpotsWithTrains();
    config->getSpotBySpotId(games::ConfigProxy::FALLBACK_SPOT_ID);
    config->getSpotBySpotId("unknown");
    return 0;
}
