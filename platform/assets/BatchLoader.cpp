/*
 * Loads a named batch by giving each item a shared slot that goes from Waiting through Loading to
 * Loaded or Failed. add() and start() hand slots to begin(), which fetches the bytes; arrived()
 * has them decoded, records the outcome and reports it, then lets finishIfDone() see whether the
 * batch is complete. The getters read a loaded slot through content(). Listeners may change or
 * destroy the batch during a dispatch, so the order of state changes, dispatches and liveness
 * checks matters.
 */
#include "platform/assets/BatchLoader.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/AssetLimits.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/BatchLoaderEvent.h"
#include "platform/assets/ClassSpace.h"
#include "platform/assets/PackageReader.h"
#include "platform/core/Runtime.h"

namespace platform {

BatchLoader::BatchLoader(std::string name) : name_(std::move(name)) {}

BatchLoader::~BatchLoader() = default;

bool BatchLoader::add(std::string address, std::string id, double weight, BatchItem::Kind kind) {
    // Written as !(weight >= 0) so that NaN is refused too; an infinite weight would make
    // progress() divide infinity by infinity.
    if (id.empty() || !(weight >= 0) || !std::isfinite(weight)) {
        log.error("batch \"{0}\": item \"{1}\" for \"{2}\" refused: it needs an id and a weight of 0 or more",
                  name_, id, address);
        return false;
    }
    // Failed items keep their id, so adding one again under the same id is refused until clear().
    if (std::any_of(slots_.begin(), slots_.end(), [&](const auto& s) { return s->item.id == id; })) {
        log.error("batch \"{0}\": item \"{1}\" for \"{2}\" refused: the id is taken", name_, id, address);
        return false;
    }
    auto slot = std::make_shared<Slot>();
    slot->item.address = std::move(address);
    slot->item.id = std::move(id);
    slot->item.weight = weight;
    slot->item.kind = kind;
    slots_.push_back(slot);
    if (running_) begin(slot);
    return true;
}

// Begins just the Waiting items, so a second call neither refetches what is loading or loaded nor
// retries what failed. The posted check completes a batch with nothing left to fetch; while
// fetches are pending it does nothing, and the last arrival completes the batch instead.
void BatchLoader::start() {
    running_ = true;
    // begin() never reports inside this call, so the list cannot change under the loop.
    for (const auto& slot : slots_)
        if (slot->item.status == BatchItem::Status::Waiting) begin(slot);
    Runtime::current().loop().post([this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired()) finishIfDone();
    });
}

// Destroying the slots drops their holds. With running_ false, a check already posted by start()
// returns early, so no "complete" follows unless the batch is started again.
void BatchLoader::clear() {
    slots_.clear();
    running_ = false;
}

void BatchLoader::begin(const std::shared_ptr<Slot>& slot) {
    // Set before the fetch, so a later start() passes this slot over.
    slot->item.status = BatchItem::Status::Loading;
    // The hold lives in the slot, so a dropped slot or batch is never called back: only the batch
    // holds its slots, so a living slot means a living batch.
    slot->hold = AssetSources::fetch(
        slot->item.address, AssetLimits::bytesFor(slot->item.kind),
        [this, weak = std::weak_ptr<Slot>(slot)](AssetSource::Result r) { arrived(weak, std::move(r)); });
}

void BatchLoader::arrived(const std::weak_ptr<Slot>& weak, AssetSource::Result result) {
    // The strong reference keeps the slot and its item alive to the end of the method, even if a
    // listener clears the batch.
    const std::shared_ptr<Slot> slot = weak.lock();
    if (!slot) return;  // cleared meanwhile
    slot->hold.reset();
    BatchItem& item = slot->item;
    const std::string why = result.ok ? decode(*slot, std::move(result.bytes)) : result.error;
    // Taken before the dispatch: afterwards the batch may be gone, and alive_ with it.
    const std::weak_ptr<int> alive = alive_;
    if (why.empty()) {
        // The status changes first, so that progress() in the event already counts this item.
        item.status = BatchItem::Status::Loaded;
        dispatchEvent(BatchLoaderEvent(BatchLoaderEvent::PROGRESS, progress(), item.id, item.address));
    } else {
        item.status = BatchItem::Status::Failed;
        item.error = why;
        log.error("batch \"{0}\": item \"{1}\" (\"{2}\") failed: {3}", name_, item.id, item.address, why);
        dispatchEvent(BatchLoaderEvent(BatchLoaderEvent::ERROR, progress(), item.id, item.address, why));
    }
    // An item that a listener added to the running batch is already Loading here and holds
    // "complete" back.
    if (!alive.expired()) finishIfDone();
}

std::string BatchLoader::decode(Slot& slot, std::string bytes) {
    std::string error;
    switch (slot.item.kind) {
        case BatchItem::Kind::Xml: {
            XmlDocument doc = XmlDocument::parse(bytes);
            if (!doc.ok()) return doc.error();
            slot.content = std::move(doc);
            return {};
        }
        case BatchItem::Kind::Package: {
            auto package = PackageReader::read(bytes, slot.item.address, error);
            if (!package) return error;
            // Added before the pointer is moved away and before "progress" goes out, so listeners
            // can already look up the package's names. clear() does not take them out again.
            ClassSpace::current().add(package);
            slot.content = std::move(package);
            return {};
        }
        case BatchItem::Kind::Picture: {
            auto picture =
                Picture::fromPng(std::move(bytes), error, AssetLimits::pixelsFor(slot.item.address));
            if (!picture) return error;
            slot.content = std::move(picture);
            return {};
        }
        case BatchItem::Kind::Sound: {
            auto sound = PcmSound::fromWav(bytes, error);
            if (!sound) return error;
            slot.content = std::move(sound);
            return {};
        }
        case BatchItem::Kind::Text:
            slot.content = std::move(bytes);
            return {};
    }
    return "unknown kind";
}

// running_ falls before the dispatch, so no second "complete" follows without another start(), and
// a listener that calls start() keeps the batch running.
void BatchLoader::finishIfDone() {
    if (!running_) return;
    for (const auto& slot : slots_)
        if (slot->item.status == BatchItem::Status::Waiting ||
            slot->item.status == BatchItem::Status::Loading)
            return;
    running_ = false;
    dispatchEvent(BatchLoaderEvent(Event::COMPLETE, progress()));
}

// With weights 1 and 3, loading the first gives 1 / 4 = 0.25. If the second then fails, the value
// is still 0.25 at "complete".
double BatchLoader::progress() const {
    double total = 0, loaded = 0;
    bool allLoaded = true;
    for (const auto& slot : slots_) {
        total += slot->item.weight;
        if (slot->item.status == BatchItem::Status::Loaded)
            loaded += slot->item.weight;
        else
            allLoaded = false;
    }
    // The weights may add up to 0, which must not be divided by; an empty batch gives 1.
    if (total <= 0) return allLoaded ? 1 : 0;
    return loaded / total;
}

std::vector<BatchItem> BatchLoader::items() const {
    std::vector<BatchItem> out;
    for (const auto& slot : slots_)
        out.push_back(slot->item);
    return out;
}

std::vector<BatchItem> BatchLoader::failedItems() const {
    std::vector<BatchItem> out;
    for (const auto& slot : slots_)
        if (slot->item.status == BatchItem::Status::Failed) out.push_back(slot->item);
    return out;
}

// Checks the kind before the status, so a call to the wrong getter is reported even while the item
// is loading. The pointer leads into the slot and dies with it, so the getters return copies.
template <class T>
const T* BatchLoader::content(const std::string& id, BatchItem::Kind kind) const {
    auto it = std::find_if(slots_.begin(), slots_.end(), [&](const auto& s) { return s->item.id == id; });
    if (it == slots_.end()) {
        log.warn("batch \"{0}\" has no item \"{1}\"", name_, id);
        return nullptr;
    }
    const BatchItem& item = (*it)->item;
    if (item.kind != kind) {
        log.error("batch \"{0}\": item \"{1}\" is of kind {2}, not {3}", name_, id,
                  BatchItem::kindName(item.kind), BatchItem::kindName(kind));
        return nullptr;
    }
    if (item.status != BatchItem::Status::Loaded) {
        log.warn("batch \"{0}\": item \"{1}\" is not loaded{2}", name_, id,
                 item.status == BatchItem::Status::Failed ? " (" + item.error + ")" : std::string());
        return nullptr;
    }
    return std::get_if<T>(&(*it)->content);
}

XmlDocument BatchLoader::getXml(const std::string& id) const {
    const auto* doc = content<XmlDocument>(id, BatchItem::Kind::Xml);
    return doc ? *doc : XmlDocument();
}

// The copied pointer keeps the package alive after clear() or the end of the batch.
std::shared_ptr<const Package> BatchLoader::getPackage(const std::string& id) const {
    const auto* p = content<std::shared_ptr<const Package>>(id, BatchItem::Kind::Package);
    return p ? *p : nullptr;
}

std::shared_ptr<const Picture> BatchLoader::getPicture(const std::string& id) const {
    const auto* p = content<std::shared_ptr<const Picture>>(id, BatchItem::Kind::Picture);
    return p ? *p : nullptr;
}

std::shared_ptr<const PcmSound> BatchLoader::getSound(const std::string& id) const {
    const auto* p = content<std::shared_ptr<const PcmSound>>(id, BatchItem::Kind::Sound);
    return p ? *p : nullptr;
}

// nullopt marks a miss, so a loaded but empty file still comes back as an empty string.
std::optional<std::string> BatchLoader::getText(const std::string& id) const {
    const auto* t = content<std::string>(id, BatchItem::Kind::Text);
    return t ? std::optional<std::string>(*t) : std::nullopt;
}

}  // namespace platform
