/*
 * Holds the pictures and texts of a bombing to be saved, sharing the pictures with whoever passed
 * them in, and estimates from a sparse sample how much of the paint layer is covered.
 */
#include "games/model/vo/SaveImageVO.h"

#include "games/consts/AppConsts.h"
#include "games/model/vo/SpotVO.h"
#include "platform/render/BitmapData.h"
#include "platform/render/Pixel.h"

namespace games {

SaveImageVO::SaveImageVO(std::shared_ptr<platform::BitmapData> image,
                         std::shared_ptr<platform::BitmapData> imageMixed, std::string username,
                         std::string title, std::shared_ptr<SpotVO> spotVO)
    : image(std::move(image)),
      imageMixed(std::move(imageMixed)),
      username(std::move(username)),
      title(std::move(title)),
      spotVO(std::move(spotVO)) {}

bool SaveImageVO::isCoolBombing() const {
    // Leaving here also keeps the division below from meeting an area of 0.
    if (!image || image->isEmpty()) return false;
    const int w = image->width(), h = image->height();
    long long covered = 0;
    for (int y = 0; y < h; y += 2) {
        const std::uint32_t* row = image->row(y);
        for (int x = 0; x < w; x += 2)
            if (platform::pixel::alpha(row[x]) != 0) ++covered;
    }
    // Each sample stands for four pixels; with an odd side the estimate can pass 100 %.
    const double percent = static_cast<double>(covered) * 4 / (static_cast<double>(w) * h) * 100;
    // A 10 x 10 picture has 25 samples; if 5 are covered, they stand for 20 pixels, so 20 percent.
    // A result equal to the limit is not enough.
    return percent > AppConsts::BOMBING_FILLED_PERCENT;
}

}  // namespace games
