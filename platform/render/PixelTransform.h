#pragma once

#include <cstdint>
#include <optional>

#include "platform/render/ColorTransform.h"
#include "platform/render/Pixel.h"

namespace platform {

// A colour transform prepared for premultiplied pixels in whole-number arithmetic, so that every
// machine computes the same pixels. Multipliers within 0..1 and no offsets (opacity, fades) scale the
// premultiplied channels directly; anything else goes through the unpremultiplied colour.
class PixelTransform {
public:
    PixelTransform() = default;
    explicit PixelTransform(const ColorTransform& t);

    bool isIdentity() const { return kind_ == Kind::Identity; }
    // The factor every channel is scaled by, when the transform is nothing else (identity: 255).
    std::optional<std::uint32_t> uniformFactor() const {
        if (kind_ == Kind::Identity) return 255u;
        if (kind_ == Kind::Uniform) return uniform_;
        return std::nullopt;
    }
    // Whether a transparent pixel stays transparent, so transparent source pixels change nothing.
    bool keepsTransparent() const { return kind_ != Kind::General || off_[3] <= 0; }

    std::uint32_t apply(std::uint32_t p) const {
        switch (kind_) {
            case Kind::Identity:
                return p;
            case Kind::Uniform:
                return pixel::scale(p, uniform_);
            case Kind::Scale:
                return pixel::pack(
                    pixel::div255(pixel::red(p) * factor_[0]), pixel::div255(pixel::green(p) * factor_[1]),
                    pixel::div255(pixel::blue(p) * factor_[2]), pixel::div255(pixel::alpha(p) * factor_[3]));
            case Kind::General:
                break;
        }
        return general(p);
    }

private:
    enum class Kind { Identity, Uniform, Scale, General };
    std::uint32_t general(std::uint32_t p) const;

    Kind kind_ = Kind::Identity;
    std::uint32_t uniform_ = 255;
    std::uint32_t factor_[4] = {255, 255, 255, 255};
    // General form: multipliers in 1/256 steps and whole offsets.
    int mul_[4] = {256, 256, 256, 256};
    int off_[4] = {0, 0, 0, 0};
};

}  // namespace platform
