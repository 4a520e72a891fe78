/*
 * Routes a fetch to the source registered for the address's kind. Every failure to find one is
 * answered through answerLater(), so the caller gets its result on a later turn in that case too.
 */
#include "platform/assets/AssetSources.h"

#include "platform/assets/AssetAddress.h"
#include "platform/core/Runtime.h"

namespace platform {

AssetSource::Hold AssetSources::fetch(const std::string& given, std::size_t maxBytes,
                                      AssetSource::Completion done) {
    const AssetSources* sources = Runtime::current().find<AssetSources>();
    // "//host/..." names another host and is left to the refusal.
    const bool serverPath = given.size() > 1 && given[0] == '/' && given[1] != '/';
    const std::string address =
        sources && serverPath && !sources->serverOrigin_.empty() ? sources->serverOrigin_ + given : given;
    const AssetAddress parsed = AssetAddress::parse(address);
    std::string why;
    AssetSource* source = nullptr;
    if (parsed.kind() == AssetAddress::Kind::Refused) {
        why = "refused address: " + parsed.reason();
    } else if (parsed.kind() == AssetAddress::Kind::Remote) {
        source = sources ? sources->remote() : nullptr;
        if (!source) why = "no source for remote addresses";
    } else if (parsed.kind() == AssetAddress::Kind::DeviceFile) {
        source = sources ? sources->deviceFiles() : nullptr;
        if (!source) why = "no source for device files";
    } else {
        source = sources ? sources->content() : nullptr;
        if (!source) why = "no source for content paths";
    }
    // The source gets the whole address, query included, not the normalised path from parse().
    if (source) return source->fetch(address, maxBytes, std::move(done));
    return AssetSource::answerLater(
        Runtime::current().loop(), [why] { return AssetSource::Result::failure(why); }, std::move(done));
}

}  // namespace platform
