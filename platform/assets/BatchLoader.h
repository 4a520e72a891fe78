#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/assets/AssetSource.h"
#include "platform/assets/BatchItem.h"
#include "platform/assets/Package.h"
#include "platform/assets/PcmSound.h"
#include "platform/assets/Picture.h"
#include "platform/core/EventDispatcher.h"
#include "platform/log/Logger.h"
#include "platform/xml/XmlDocument.h"

namespace platform {

// A named batch of files loaded together, with a progress that counts each item by its weight. Items
// are fetched through the run's AssetSources: content paths from the content source, http(s)
// addresses from the remote one; refused addresses (AssetAddress) fail with a logged error. Loaded
// bytes are read by the item's kind: XML documents, packages (which also go into the run's
// ClassSpace), PNG pictures, WAV sounds or plain texts.
//
// Events (BatchLoaderEvent), always on a later turn of the run loop than the call that caused them:
// "progress" after each item that loaded, "error" after each item that failed, "complete" when every
// item has loaded or failed. Listeners may add items, clear the batch or drop it.
class BatchLoader : public EventDispatcher {
public:
    explicit BatchLoader(std::string name);
    ~BatchLoader() override;

    const std::string& name() const { return name_; }

    // Adds an item; false (and an error in the log) for an empty or taken id or a negative weight. An
    // item added while the batch runs starts at once; otherwise it waits for start().
    bool add(std::string address, std::string id, double weight, BatchItem::Kind kind);
    // Starts the waiting items. "complete" follows once all items are done, also for an empty batch.
    void start();
    // Drops every item and everything loaded; pending fetches are dropped and report nothing.
    void clear();

    // The weight of the loaded items over the weight of all items, 0 to 1; failed items never count
    // as loaded. A batch without weight is at 1 once all its items have loaded.
    double progress() const;
    bool isRunning() const { return running_; }
    std::vector<BatchItem> items() const;
    std::vector<BatchItem> failedItems() const;

    // The content of a loaded item. A miss (no such id, not loaded, another kind) is logged and gives
    // an empty result.
    XmlDocument getXml(const std::string& id) const;
    std::shared_ptr<const Package> getPackage(const std::string& id) const;
    std::shared_ptr<const Picture> getPicture(const std::string& id) const;
    std::shared_ptr<const PcmSound> getSound(const std::string& id) const;
    std::optional<std::string> getText(const std::string& id) const;

private:
    using Content =
        std::variant<std::monostate, XmlDocument, std::shared_ptr<const Package>,
                     std::shared_ptr<const Picture>, std::shared_ptr<const PcmSound>, std::string>;
    struct Slot {
        BatchItem item;
        Content content;
        AssetSource::Hold hold;
    };

    void begin(const std::shared_ptr<Slot>& slot);
    void arrived(const std::weak_ptr<Slot>& weak, AssetSource::Result result);
    // Reads the bytes into the slot's content; the reason on failure, else empty.
    std::string decode(Slot& slot, std::string bytes);
    void finishIfDone();
    template <class T>
    const T* content(const std::string& id, BatchItem::Kind kind) const;

    std::string name_;
    std::vector<std::shared_ptr<Slot>> slots_;
    bool running_ = false;
    // Posted work and the code after a dispatch check this is still alive: listeners may drop the batch.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    Logger log{"platform.assets::BatchLoader"};
};

}  // namespace platform
