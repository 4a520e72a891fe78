#pragma once

#include <memory>
#include <vector>

#include "games/consts/AppConsts.h"
#include "games/model/AssetsProxy.h"
#include "platform/assets/BatchItem.h"

namespace games {

class BombingPageVO;
class BombingVO;
class ConfigProxy;
class MovieVO;

// Registered as "BOMBING_ASSETS_PROXY": loads the paint layers of a gallery page for its replay, with
// the progress in the message box, loads again without the pictures that failed, builds the playlist
// and sends "playMovieFromHallOfFame". It keeps the pictures and the playlist of the page it loaded
// last, so the same page (the same list object) plays again without loading.
class BombingAssetsProxy : public AssetsProxy {
public:
    using Bombings = std::vector<std::shared_ptr<BombingVO>>;

    BombingAssetsProxy();

    // Drops every picture held and loads those of the list, leaving out the bombings whose picture is
    // among the failed items of the attempt before (given only by the retry).
    void loadBombingImages(const std::shared_ptr<Bombings>& bombings,
                           const std::vector<platform::BatchItem>& failedItems = {});
    // With a list: the playlist only when that very list was the last one loaded and its batch has
    // completed, else null. Without: the playlist of the last completed batch (null before the first).
    std::shared_ptr<MovieVO> getMovieVO(const std::shared_ptr<Bombings>& bombings) const;
    std::shared_ptr<MovieVO> getMovieVO() const { return movieVO_; }

    // The page last asked to play.
    std::shared_ptr<BombingPageVO> bombingPage;

protected:
    void onAllError(const platform::BatchLoaderEvent& event) override;
    void onAllProgress(const platform::BatchLoaderEvent& event) override;
    void onAllLoaded(const platform::BatchLoaderEvent* event) override;
    void onRegister() override;

private:
    void buildMovieVO();

    std::shared_ptr<ConfigProxy> config_;
    std::shared_ptr<Bombings> loadingList_;
    std::shared_ptr<Bombings> firstLoadList_;
    std::shared_ptr<MovieVO> movieVO_;
    // The first-load list that movieVO_ was built from.
    std::shared_ptr<Bombings> movieList_;
};

}  // namespace games
