/*
 * Keeps the bombings as a list of records, each naming four PNG files in one folder, and holds
 * that list both in the local store and in a JSON file beside the pictures. The constructor picks
 * the folder, opens the store's list, merges the file into it, sweeps out pictures that no record
 * names and writes the file back. Later calls change the list in place through index(), and the
 * change lasts only once flush() and, for the file, saveBombingsAsJSONToDisk() have run. Ids are
 * compared as numbers everywhere, so a record without one is not let in from either source.
 */
#include "games/model/server/LocalImageSaverApp.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <regex>
#include <set>

#include "coreLib/utils/DateUtils.h"
#include "games/consts/AppConsts.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/SaveImageVO.h"
#include "games/model/vo/SpotVO.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/DeviceFolderSource.h"
#include "platform/core/Numbers.h"
#include "platform/core/Runtime.h"
#include "platform/render/BitmapData.h"
#include "platform/render/PngEncoder.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/LocalStorage.h"
#include "platform/storage/StoreFormat.h"

namespace games {

namespace {

using platform::StoreValue;

constexpr const char* kSdcard = "sdcard";
constexpr const char* kAppFolder = "air.de.vostrelle.games.murovant";
constexpr const char* kImagesFolder = "images";
constexpr const char* kFileScheme = "file://";
constexpr int kMediumWidth = 300;
constexpr int kSmallWidth = 150;

// The keys of a record that name its pictures.
constexpr const char* kPictureKeys[] = {"image", "imageMixed", "imageMixedMedium", "imageMixedSmall"};

// A record's path names the file with a first "file://" taken out.
std::string withoutFileScheme(std::string path) {
    const std::size_t scheme = path.find(kFileScheme);
    if (scheme != std::string::npos) path.erase(scheme, std::string(kFileScheme).size());
    return path;
}

std::string join(const std::string& folder, const std::string& name) {
    // A folder that already ends in a slash gets no second one.
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// A record's id by value: the number 12 and the text "12" are the same id; anything else is none
// (NaN, equal to nothing).
double idOf(const StoreValue& id) {
    // Callers compare the result with == or !=, so a NaN id matches no record, not even another
    // NaN.
    if (id.isNumber()) return id.number();
    if (id.isText()) return platform::parseNumber(id.utf8());
    return std::nan("");
}

// The picture scaled smoothly to the width, keeping its aspect, on a transparent picture.
platform::BitmapData scaledTo(const platform::BitmapData& source, int width) {
    // An 800x450 picture scaled to width 150 gives 150 * 450 / 800 = 84.375, rounded to 84. The
    // source must have a width above 0, which saveImage checks with isEmpty() first.
    const int height =
        static_cast<int>(std::lround(static_cast<double>(width) * source.height() / source.width()));
    platform::BitmapData scaled(width, height, 0);
    platform::DrawOptions options;
    // The vertical factor comes from the rounded height (84 / 450, not 150 / 800), so the drawing
    // fills the target exactly to its last row.
    options.matrix = platform::Matrix::scaling(static_cast<double>(width) / source.width(),
                                               static_cast<double>(height) / source.height());
    options.smoothing = true;
    scaled.draw(source, options);
    return scaled;
}

}  // namespace

LocalImageSaverApp::LocalImageSaverApp(Clock clock) : clock_(std::move(clock)) {
    // Calling an empty std::function throws, so the default is set before anything can ask for the
    // time.
    if (!clock_)
        clock_ = [] {
            return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 std::chrono::system_clock::now().time_since_epoch())
                                                 .count());
        };
    platform::Runtime& runtime = platform::Runtime::current();

    files_ = runtime.find<platform::FileSystem>();
    if (files_) {
        const std::string home = files_->userDirectory();
        // "sdcard" anywhere in the user directory selects a folder of the app's own below it;
        // otherwise the pictures go to the application storage.
        folder_ = home.find(kSdcard) != std::string::npos
                      ? join(join(home, kAppFolder), kImagesFolder)
                      : join(files_->applicationStorageDirectory(), kImagesFolder);
        // A failure here is only logged; the store goes on, and later writes report their own
        // errors.
        std::string error;
        if (!files_->createDirectories(folder_, error)) log.error(".saveFileToDisk() " + error);
        // What a save cut short (a killed program) left: temporary files of the folder's writes.
        if (const int removed = files_->removeUnfinishedWrites(folder_))
            log.info("removed {0} unfinished writes", static_cast<double>(removed));
        // The records name their pictures by "file://" and the native path; the loaders reach this
        // folder, and nothing else of the device, through this source.
        if (auto* sources = runtime.find<platform::AssetSources>())
            sources->setDeviceFiles(
                std::make_shared<platform::DeviceFolderSource>(folder_, *files_, runtime.loop()));
    } else {
        log.error("no file system: the device store keeps nothing on disk");
    }

    if (auto* storage = runtime.find<platform::LocalStorage>())
        store_ = storage->open(AppConsts::SO_NAME, "/");
    if (store_) {
        const StoreValue& saved = store_->get(SAVED_BOMBINGS);
        // The store must hold a list under this key, or index() would fall back to the memory list
        // and nothing would persist. A first start (no value) is normal and passes without a
        // warning.
        if (!saved.isList()) {
            if (!saved.isAbsent()) log.warn("the stored bombing list is no list: it starts empty");
            store_->set(SAVED_BOMBINGS, StoreValue::List{});
        }
        StoreValue::List& list = index();
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [this](const StoreValue& record) { return !usable(record, "the store"); }),
                   list.end());
    } else {
        log.error("no local store: the bombing index is kept in memory only");
    }
    flush();
    // The merge has to come before the sweep: a record found only in the file also names pictures,
    // and these would be deleted as orphans if it were not in the index yet. Writing the file last
    // brings it level with the merged index.
    readBombingsFromDisk();
    removeOrphanPictures();
    saveBombingsAsJSONToDisk();
}

// A save writes its pictures before its record, so a save cut short leaves pictures that no record
// names; nothing would ever show or delete them. A picture whose name a record names, in whatever
// folder (an index file from before a move), is kept.
void LocalImageSaverApp::removeOrphanPictures() {
    if (!files_) return;
    std::string error;
    const auto names = files_->list(folder_, error);
    // When the folder can't be listed, nothing is deleted.
    if (!names) return;
    std::set<std::string> named;
    for (const StoreValue& record : index())
        for (const char* key : kPictureKeys) {
            const std::string path = record.get(key).utf8();
            // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is
            // taken as the name.
            named.insert(path.substr(path.rfind('/') + 1));
        }
    int removed = 0;
    for (const std::string& name : *names) {
        const std::string path = join(folder_, name);
        // The name pattern in isOwnPicture() spares the index file and anything else in the
        // folder; only deletions that succeed are counted.
        if (named.count(name) == 0 && isOwnPicture(path) && files_->deleteFile(path, error)) ++removed;
    }
    if (removed) log.info("removed {0} pictures without a record", static_cast<double>(removed));
}

// Hands out the live list, not a copy: edits through the reference change the store's value
// directly but reach the disk only with flush(). The memory list serves when there is no store or
// it holds no list.
StoreValue::List& LocalImageSaverApp::index() {
    if (store_)
        if (StoreValue* saved = store_->find(SAVED_BOMBINGS))
            if (StoreValue::List* list = saved->list()) return *list;
    return *memoryIndex_.list();
}

void LocalImageSaverApp::flush() {
    if (!store_ || !store_->flush()) log.error("can't flush shared object");
}

// Adds the file's records to the index without replacing any: for an id in both, the store's
// record wins. A missing or undecodable file leaves the index as it is.
void LocalImageSaverApp::readBombingsFromDisk() {
    if (!files_) return;
    std::string error;
    const auto text = files_->readFile(join(folder_, INDEX_FILE), error);
    if (!text) {
        log.info(".readBombingsFromDisk() " + error);
        return;
    }
    const auto read = platform::StoreFormat::decodeValue(*text, error);
    if (!read) {
        log.error(".readBombingsFromDisk() " + error);
        return;
    }
    if (const StoreValue::List* records = read->list()) {
        StoreValue::List& list = index();
        for (const StoreValue& record : *records) {
            if (!usable(record, INDEX_FILE)) continue;
            const double id = idOf(record.get("id"));
            // The search covers records added by earlier rounds too. With 12 in the store and
            // "12", 13, 13 in the file, only the first 13 is added.
            const bool known = std::any_of(list.begin(), list.end(), [id](const StoreValue& held) {
                return idOf(held.get("id")) == id;
            });
            if (!known) list.push_back(record);
        }
    }
    flush();
}

bool LocalImageSaverApp::usable(const StoreValue& record, const std::string& source) {
    // Without a number for its id a record could never be matched: it would be merged in again at
    // every start and could never be deleted.
    if (record.isRecord() && !std::isnan(idOf(record.get("id")))) return true;
    log.warn("a bombing record of {0} without a numeric id is dropped", source);
    return false;
}

// Encodes with the same StoreFormat that readBombingsFromDisk() decodes, and rewrites the whole
// file each time.
void LocalImageSaverApp::saveBombingsAsJSONToDisk() {
    if (!files_) return;
    std::string error;
    const std::string text = platform::StoreFormat::encodeValue(StoreValue(index()));
    if (!files_->writeFile(join(folder_, INDEX_FILE), text, error))
        log.error(".saveBombingsAsJSONToDisk() " + error);
}

std::vector<std::shared_ptr<BombingVO>> LocalImageSaverApp::getSavedBombings() {
    StoreValue::List& list = index();
    // Positions are sorted instead of records, so the index keeps its own order. Times 100, 300,
    // 200 give the order 1, 2, 0; equal times stay in index order.
    std::vector<std::size_t> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&list](std::size_t a, std::size_t b) {
        return list[a].get("createdAtTimeStamp").number(0) > list[b].get("createdAtTimeStamp").number(0);
    });
    std::vector<std::shared_ptr<BombingVO>> bombings;
    for (const std::size_t i : order) {
        // This changes the record in the index, not a copy, so the value saveImage() put in
        // "createdAt" is replaced by the timestamp before the bombing is filled from it.
        if (StoreValue::Record* record = list[i].record())
            (*record)["createdAt"] = list[i].get("createdAtTimeStamp").number(0);
        auto bombing = std::make_shared<BombingVO>();
        bombing->hydrateFromSO(list[i]);
        bombings.push_back(std::move(bombing));
    }
    return bombings;
}

// Drops every record whose id has this value, along with its pictures. A picture that can't be
// deleted is logged and its record goes all the same; a NaN id removes nothing.
void LocalImageSaverApp::removeRecords(double id) {
    StoreValue::List kept;
    for (StoreValue& record : index()) {
        if (idOf(record.get("id")) != id) {
            // From here until the list is replaced after the loop, the index holds moved-from
            // records, so nothing in between may read it.
            kept.push_back(std::move(record));
            continue;
        }
        for (const char* key : kPictureKeys) {
            const std::string path = withoutFileScheme(record.get(key).utf8());
            std::string error;
            // This test must stay first: it is false without a file system, which keeps the
            // branches below from using a null files_.
            if (!isOwnPicture(path))
                log.warn("not deleted: {0} is no picture of the device store", path);
            else if (!files_->exists(path))
                log.info("not deleted: {0} does not exist", path);
            else if (!files_->deleteFile(path, error))
                log.error(error);
        }
    }
    index() = std::move(kept);
}

// The index file still holds the record afterwards. Unless the caller runs
// saveBombingsAsJSONToDisk(), the next start merges it back in.
void LocalImageSaverApp::deleteBombing(const BombingVO& bombing) {
    removeRecords(platform::parseNumber(bombing.id));
    flush();
}

void LocalImageSaverApp::saveImage(SaveImageVO& saveImageVO, const std::string& username, std::int32_t id,
                                   bool savedOnServer) {
    // Read once, so a new device id and the record's two dates come from the same instant.
    const std::int64_t now = clock_();
    if (id == 0) {
        id = BombingVO::makeDeviceId(now);
        saveImageVO.id = id;
    }
    // Must run before the pictures are written: file names depend only on the id, so removing the
    // old record later would delete the new files.
    removeRecords(id);

    // Id 12 gives "bombing_12.png", "bombing_12_mixed.png" and so on. These names must keep
    // matching the pattern in isOwnPicture(), or the pictures could no longer be deleted.
    const std::string name = "bombing_" + std::to_string(id);
    const std::string image = join(folder_, name + ".png");
    const std::string imageMixed = join(folder_, name + "_mixed.png");
    const std::string imageMixedMedium = join(folder_, name + "_mixed_medium.png");
    const std::string imageMixedSmall = join(folder_, name + "_mixed_small.png");
    if (saveImageVO.image)
        saveFile(image, *saveImageVO.image);
    else
        log.error(".saveFile() the save record holds no paint layer");
    const platform::BitmapData* mixed = saveImageVO.imageMixed.get();
    if (mixed && !mixed->isEmpty()) {
        saveFile(imageMixed, *mixed);
        // Both reduced pictures are scaled from the full composite, so the small one doesn't
        // inherit the medium one's smoothing.
        saveFile(imageMixedMedium, scaledTo(*mixed, kMediumWidth));
        saveFile(imageMixedSmall, scaledTo(*mixed, kSmallWidth));
    } else {
        log.error(".saveFile() the save record holds no composite picture");
    }

    const auto moment = corelib::DateUtils::Moment(
        std::chrono::duration_cast<corelib::DateUtils::Moment::duration>(std::chrono::milliseconds(now)));
    // The record is added even when a picture was absent or failed to write, and it names all four
    // paths regardless.
    index().push_back(StoreValue::Record{
        {"id", id},
        {"savedOnServer", savedOnServer},
        {"spotId", saveImageVO.spotVO ? saveImageVO.spotVO->id : std::string()},
        {"username", username},
        {"image", image},
        {"imageMixed", imageMixed},
        {"imageMixedMedium", imageMixedMedium},
        {"imageMixedSmall", imageMixedSmall},
        {"createdAtTimeStamp", static_cast<double>(now)},
        {"createdAt", corelib::DateUtils::getDateTime(moment)},
    });
    flush();
    saveBombingsAsJSONToDisk();
}

void LocalImageSaverApp::saveFile(const std::string& path, const platform::BitmapData& picture) {
    if (!files_) return;
    const std::vector<std::uint8_t> png = platform::PngEncoder::encode(picture);
    // This text is logged when the encoder returns nothing, since writeFile() is then skipped and
    // sets no error of its own.
    std::string error = "the picture could not be encoded";
    if (png.empty() ||
        !files_->writeFile(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                           error))
        log.error(".saveFile() " + error);
}

bool LocalImageSaverApp::isOwnPicture(const std::string& path) const {
    static const std::regex name("bombing_-?[0-9]+(_mixed|_mixed_medium|_mixed_small)?\\.png");
    // Guarantees at least one character after the separator, so the index and the substr() below
    // stay within the path.
    if (!files_ || folder_.empty() || path.size() <= folder_.size() + 1) return false;
    // The slash check tells the folder from a sibling with the same beginning: for "/a/images",
    // "/a/images2/bombing_1.png" is refused.
    if (path.compare(0, folder_.size(), folder_) != 0 || path[folder_.size()] != '/') return false;
    // The whole remainder must match, and the pattern allows no slash, so subfolders and ".."
    // steps are refused. "bombing_-7_mixed.png" passes, as ids may be negative; "bombings.json"
    // does not.
    return std::regex_match(path.substr(folder_.size() + 1), name);
}

}  // namespace games
