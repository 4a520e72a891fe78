#include "platform/assets/AssetSources.h"

#include "platform/assets/AssetAddress.h"
#include "platform/core/Runtime.h"

namespace platform {

AssetSource::Hold AssetSources::fetch(const std::string& address, AssetSource::Completion done) {
    const AssetAddress parsed = AssetAddress::parse(address);
    std::string why;
    AssetSource* source = nullptr;
    if (parsed.kind() == AssetAddress::Kind::Refused) {
        why = "refused address: " + parsed.reason();
    } else {
        const AssetSources* sources = Runtime::current().find<AssetSources>();
        const bool remote = parsed.kind() == AssetAddress::Kind::Remote;
        source = !sources ? nullptr : remote ? sources->remote() : sources->content();
        if (!source) why = remote ? "no source for remote addresses" : "no source for content paths";
    }
    if (source) return source->fetch(address, std::move(done));
    return AssetSource::answerLater(
        Runtime::current().loop(), [why] { return AssetSource::Result::failure(why); }, std::move(done));
}

}  // namespace platform
