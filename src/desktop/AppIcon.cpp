#include "desktop/AppIcon.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "desktop/ArtPalette.h"
#include "desktop/BoardArt.h"
#include "desktop/PixelPainter.h"

using Shape = PixelPainter::Shape;
using P = ArtPalette;

namespace {

// The icon is designed on the same 128-unit square as the board art.
constexpr float kDesign = static_cast<float>(BoardArt::kSize);
constexpr float kCentre = kDesign * 0.5F;
// The rabbit is shrunk a little so its ears and tail stay inside the tile's border.
constexpr float kRabbitShare = 0.82F;

void PaintTile(PixelPainter& p) {
    const Shape tile = Shape::Box({kCentre, kCentre}, {58.0F, 58.0F}, 26.0F);
    p.FillOutlined(tile, P::MeadowLight(), P::HedgeOutline(), 3.0F);
    // A darker strip of ground for the rabbit to sit on.
    p.Fill(tile & Shape::Ellipse({kCentre, 118.0F}, {74.0F, 26.0F}), P::MeadowDark());
    const Shape sparkle = Shape::Star({100.0F, 28.0F}, 4, 13.0F, 4.0F);
    p.FillOutlined(sparkle, P::Gold(), P::Darker(P::GoldCarrot(), 0.35F), 2.0F);
}

}  // namespace

engine::Texture2D AppIcon::Draw(int size) {
    if (size < kMinSize || size > kMaxSize) {
        throw std::invalid_argument("Icon size must be from " + std::to_string(kMinSize) + " to " +
                                    std::to_string(kMaxSize) + " pixels");
    }
    const float scale = static_cast<float>(size) / kDesign;
    PixelPainter icon(size, size, scale);
    PaintTile(icon);

    const int rabbitSize = static_cast<int>(std::lround(static_cast<float>(size) * kRabbitShare));
    const int left = (size - rabbitSize) / 2;
    // Set a little low, so the ears clear the top border and the feet rest on the ground strip.
    const int top = size - rabbitSize - static_cast<int>(std::lround(6.0F * scale));
    icon.Draw(BoardArt::Rabbit({rabbitSize, rabbitSize}), left, top);
    return icon.ToTexture();
}
