#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/xml/XmlNode.h"

namespace platform {
class MovieClip;
}

namespace games {

// The train package of a spot: the pad that is painted and the scene clips that replay it. The train
// loader sets the pad, appends the scenes and marks the record loaded, once; spots of different
// groups with the same id share one record.
class TrainVO {
public:
    using Clips = std::vector<std::shared_ptr<platform::MovieClip>>;

    TrainVO() = default;
    // Reads the attributes id, url and weight of a train element.
    explicit TrainVO(const platform::XmlNode& train);

    // Keeps the pad and takes its children "trainPadOverlay" and "trainPadMultiplyOverlay" as the
    // overlays; an overlay of an earlier pad stays when a later pad lacks that child.
    void setTrainPad(std::shared_ptr<platform::MovieClip> pad);
    const std::shared_ptr<platform::MovieClip>& getTrainPad() const { return trainPad_; }
    const std::shared_ptr<platform::MovieClip>& getTrainPadOverlay() const { return trainPadOverlay_; }
    const std::shared_ptr<platform::MovieClip>& getTrainPadMultiplyOverlay() const {
        return trainPadMultiplyOverlay_;
    }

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
    std::shared_ptr<platform::MovieClip> trainPad_;
    std::shared_ptr<platform::MovieClip> trainPadOverlay_;
    std::shared_ptr<platform::MovieClip> trainPadMultiplyOverlay_;
    bool loaded_ = false;
    Clips movies_;
};

}  // namespace games
