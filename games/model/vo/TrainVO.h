#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/xml/XmlNode.h"

namespace platform {
class MovieClip;
}

namespace games {

// The train package of a spot: the pad that is painted and the scene clips that replay it. The train
// loader adds the pads, appends the scenes and marks the record loaded, once; spots of different
// groups with the same id share one record.
class TrainVO {
public:
    using Clips = std::vector<std::shared_ptr<platform::MovieClip>>;
    using ClipMaker = std::function<std::shared_ptr<platform::MovieClip>()>;

    TrainVO() = default;
    // Reads the attributes id, url and weight of a train element.
    explicit TrainVO(const platform::XmlNode& train);

    // How to make a pad of the package. The pads are made, in the order added, only when the pad or an
    // overlay is first asked for: a train that is only replayed never decodes its pad's pictures (a
    // pad and its overlay hold about 12 MB of pixels). The last pad made is the pad, and its children
    // "trainPadOverlay" and "trainPadMultiplyOverlay" are the overlays; an overlay of an earlier pad
    // stays when a later pad lacks that child.
    void addTrainPad(ClipMaker make);
    const std::shared_ptr<platform::MovieClip>& getTrainPad() const;
    const std::shared_ptr<platform::MovieClip>& getTrainPadOverlay() const;
    const std::shared_ptr<platform::MovieClip>& getTrainPadMultiplyOverlay() const;

    bool isLoaded() const { return loaded_; }
    void setLoaded(bool loaded) { loaded_ = loaded; }

    void addMovie(std::shared_ptr<platform::MovieClip> clip) { movies_.push_back(std::move(clip)); }
    // The scene clips in the package's order until shuffled.
    const Clips& getMovies() const { return movies_; }
    // Puts the scene clips into a random order (Arrays::shuffle).
    void shuffle();

    std::string toString() const;

    std::string id;
    // Relative to the program; the version suffix is added when it is loaded.
    std::string url;
    // Kept with the record; the loader's weights are fixed.
    int weight = 0;

private:
    void makePads() const;

    mutable std::vector<ClipMaker> padMakers_;
    mutable std::shared_ptr<platform::MovieClip> trainPad_;
    mutable std::shared_ptr<platform::MovieClip> trainPadOverlay_;
    mutable std::shared_ptr<platform::MovieClip> trainPadMultiplyOverlay_;
    bool loaded_ = false;
    Clips movies_;
};

}  // namespace games
