/*
 * Renders a level to a texture in plain code, without a graphics device. Render checks the size of
 * the picture, collects the sprites it needs and then draws cell by cell on a Canvas, where each
 * draw covers earlier ones, so the order of the loops is the order of the layers. Canvas turns a
 * cell into a pixel rectangle, averages sprite samples for each pixel in it and blends the result
 * over what is there. Cells count rows from the bottom and textures from the top; only
 * Canvas::Draw converts between the two.
 */
#include "tools/LevelRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/AssetLibrary.h"
#include "engine/Png.h"
#include "engine/Sprite.h"
#include "levelgen/PlacedObject.h"

namespace {

using GridObjectType = LevelController::GridObjectType;

// Most samples per axis when a sprite is shrunk; beyond this the average no longer changes
// visibly.
constexpr int kMaxSamples = 8;

// Throws for a missing sprite as well as for one without a texture, so callers may dereference
// both the result and its texture unchecked.
std::shared_ptr<const engine::Sprite> SpriteNamed(std::string_view name) {
    std::shared_ptr<const engine::Sprite> sprite = engine::AssetLibrary::GetSprite(name);
    if (!sprite || !sprite->texture) {
        throw std::runtime_error("The sprite \"" + std::string(name) + "\" is not registered");
    }
    return sprite;
}

// Colour channels already multiplied by alpha, so that transparent texels add no colour of their
// own to an average. One opaque red and one fully transparent sample average to r 0.5, a 0.5:
// still pure red, at half strength.
struct Premultiplied final {
    float r = 0.0F;
    float g = 0.0F;
    float b = 0.0F;
    float a = 0.0F;
};

// A picture measured in square cells. Its texture keeps straight alpha, while the sums made from
// sprites are premultiplied; Over is where one meets the other.
class Canvas final {
  public:
    Canvas(int columns, int rows, int cellPixels)
        : m_texture(columns * cellPixels, rows * cellPixels), m_cell(cellPixels), m_rows(rows) {}

    // Places the sprite's pivot on the centre of cell (x, y), counted in cells from the
    // canvas's bottom-left corner.
    void Draw(const engine::Sprite& sprite, int x, int y) {
        const engine::Vector2 size = sprite.WorldSize();
        const float width = size.x * static_cast<float>(m_cell);
        const float height = size.y * static_cast<float>(m_cell);
        const float centreX = (static_cast<float>(x) + 0.5F) * static_cast<float>(m_cell);
        // Flips the row, since y counts up and pixel rows count down. With 7 rows of 64 pixels, y
        // = 0 has its centre at (6 + 0.5) × 64 = 416 of 448, in the lowest row.
        const float centreY =
            (static_cast<float>(m_rows - 1 - y) + 0.5F) * static_cast<float>(m_cell);
        const float left = centreX - sprite.pivot.x * width;
        // The pivot is a fraction of the sprite measured from its bottom, so the part above it is
        // 1 - pivot.y of the height.
        const float top = centreY - (1.0F - sprite.pivot.y) * height;
        Blit(sprite, left, top, width, height);
    }

    // Moves the picture out, so this is the last call on a canvas.
    engine::Texture2D Take() { return std::move(m_texture); }

  private:
    void Blit(const engine::Sprite& sprite, float left, float top, float width, float height) {
        // Also keeps the scale divisions below from dividing by zero.
        if (width <= 0.0F || height <= 0.0F) {
            return;
        }
        // Rounds outward so that partly covered edge pixels are visited, and clips to the canvas
        // so that Over never gets a pixel outside it. A left of 10.5 and a width of 20 give
        // columns 10 to 30, x1 = 31 being excluded.
        const int x0 = std::max(0, static_cast<int>(std::floor(left)));
        const int y0 = std::max(0, static_cast<int>(std::floor(top)));
        const int x1 = std::min(m_texture.Width(), static_cast<int>(std::ceil(left + width)));
        const int y1 = std::min(m_texture.Height(), static_cast<int>(std::ceil(top + height)));
        // Sprite pixels per canvas pixel. A 128-pixel sprite drawn 64 wide gives 2, hence two
        // samples per axis; an enlarged sprite gives less than 1 and takes one sample.
        const float scaleX = sprite.rect.width / width;
        const float scaleY = sprite.rect.height / height;
        const int samplesX = std::clamp(static_cast<int>(std::ceil(scaleX)), 1, kMaxSamples);
        const int samplesY = std::clamp(static_cast<int>(std::ceil(scaleY)), 1, kMaxSamples);
        for (int py = y0; py < y1; ++py) {
            for (int px = x0; px < x1; ++px) {
                Premultiplied sum;
                int inside = 0;
                for (int sy = 0; sy < samplesY; ++sy) {
                    // Samples sit in the middle of equal parts of the pixel: with two of them, at
                    // 0.25 and 0.75. For the sprite's first row at scale 2 that is v = 0.5 and
                    // 1.5, one sample in each of two texels.
                    const float v =
                        (static_cast<float>(py) +
                         (static_cast<float>(sy) + 0.5F) / static_cast<float>(samplesY) - top) *
                        scaleY;
                    for (int sx = 0; sx < samplesX; ++sx) {
                        const float u =
                            (static_cast<float>(px) +
                             (static_cast<float>(sx) + 0.5F) / static_cast<float>(samplesX) -
                             left) *
                            scaleX;
                        // Counts samples that Add drops as well. Dividing by the full number gives
                        // a pixel half covered by the sprite half the alpha, which smooths the
                        // edges.
                        ++inside;
                        Add(sum, sprite, u, v);
                    }
                }
                if (inside > 0) {
                    const auto n = static_cast<float>(inside);
                    Over(px, py, {sum.r / n, sum.g / n, sum.b / n, sum.a / n});
                }
            }
        }
    }

    // Nearest texel of the sprite at (u, v) sprite pixels from its rect's top-left corner.
    static void Add(Premultiplied& sum, const engine::Sprite& sprite, float u, float v) {
        if (u < 0.0F || v < 0.0F || u >= sprite.rect.width || v >= sprite.rect.height) {
            return;
        }
        const engine::Texture2D& texture = *sprite.texture;
        // The clamp keeps the index inside the texture when rect.x + u rounds up to its far edge.
        const int tx = std::clamp(static_cast<int>(sprite.rect.x + u), 0, texture.Width() - 1);
        const int ty = std::clamp(static_cast<int>(sprite.rect.y + v), 0, texture.Height() - 1);
        const auto pixels = texture.Pixels();
        const std::size_t at =
            (static_cast<std::size_t>(ty) * static_cast<std::size_t>(texture.Width()) +
             static_cast<std::size_t>(tx)) *
            engine::Texture2D::kBytesPerPixel;
        const float a = static_cast<float>(pixels[at + 3]) / 255.0F;
        sum.r += static_cast<float>(pixels[at]) / 255.0F * a;
        sum.g += static_cast<float>(pixels[at + 1]) / 255.0F * a;
        sum.b += static_cast<float>(pixels[at + 2]) / 255.0F * a;
        sum.a += a;
    }

    // Source-over blending of a premultiplied colour onto the straight-alpha canvas.
    void Over(int x, int y, const Premultiplied& source) {
        // Nothing to blend; past this point outA is above zero, so the division in channel is
        // defined.
        if (source.a <= 0.0F) {
            return;
        }
        const auto pixels = m_texture.Pixels();
        const std::size_t at =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_texture.Width()) +
             static_cast<std::size_t>(x)) *
            engine::Texture2D::kBytesPerPixel;
        const float da = static_cast<float>(pixels[at + 3]) / 255.0F;
        // The weight of what the canvas already shows. Half-transparent red (r 0.5, a 0.5) over
        // opaque white gives keep 0.5 and outA 1, so red is 0.5 + 0.5 = 1 and green 0.5, stored as
        // 128.
        const float keep = da * (1.0F - source.a);
        const float outA = source.a + keep;
        const auto channel = [&](float sourceValue, std::size_t i) {
            const float dest = static_cast<float>(pixels[at + i]) / 255.0F;
            // Dividing by outA turns the premultiplied sum back into the straight colour that the
            // texture stores.
            const float value = (sourceValue + dest * keep) / outA;
            pixels[at + i] =
                static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0F, 1.0F) * 255.0F));
        };
        channel(source.r, 0);
        channel(source.g, 1);
        channel(source.b, 2);
        pixels[at + 3] =
            static_cast<std::uint8_t>(std::lround(std::clamp(outA, 0.0F, 1.0F) * 255.0F));
    }

    engine::Texture2D m_texture;
    int m_cell;
    int m_rows;
};

}  // namespace

// The names must match those the sprites are registered under. The switch has no default, so a
// compiler that warns about unhandled enumerators points at a kind added without a name.
std::string_view LevelRenderer::SpriteName(GridObjectType type) {
    switch (type) {
        case GridObjectType::Treasure:
            return "treasure";
        case GridObjectType::Carrot:
            return "carrot";
        case GridObjectType::Meat:
            return "meat";
        case GridObjectType::Boots:
            return "boots";
        case GridObjectType::Cave:
            return "cave";
        case GridObjectType::Trees:
            return "tree";
        case GridObjectType::Rocks:
            return "rock";
        case GridObjectType::Wolf_easy:
            return "wolf_easy";
        case GridObjectType::Wolf_medium:
            return "wolf_medium";
        case GridObjectType::Wolf_hard:
            return "wolf_hard";
    }
    return "";
}

engine::Texture2D LevelRenderer::Render(const LevelController::Level& level, int cellPixels) {
    if (cellPixels < 1 || cellPixels > kMaxCellPixels) {
        throw std::invalid_argument("The cell size must be 1 to " + std::to_string(kMaxCellPixels) +
                                    " pixels");
    }
    const CellIndex size = level.MatrixSize();
    if (size.x <= 0 || size.y <= 0) {
        throw std::invalid_argument("The board has no cells");
    }
    // Widened to 64 bits before adding the two wall cells and multiplying. The area is computed
    // only once both sides have passed their limit, which bounds the product. A 10 × 8 board at 64
    // pixels is 768 × 640.
    const auto columns = static_cast<std::int64_t>(size.x) + 2;
    const auto rows = static_cast<std::int64_t>(size.y) + 2;
    if (columns * cellPixels > engine::Png::kMaxSide || rows * cellPixels > engine::Png::kMaxSide ||
        static_cast<std::uint64_t>(columns * rows * cellPixels * cellPixels) >
            engine::Png::kMaxPixels) {
        throw std::invalid_argument("The picture would be too large");
    }
    const auto floorA = SpriteNamed("floor_cell_a");
    const auto floorB = SpriteNamed("floor_cell_b");
    const auto wall = SpriteNamed("wall");
    const auto rabbit = SpriteNamed("rabbit");
    const std::vector<PlacedObject> objects = PlacedObject::AllOf(level);
    // One slot per kind of object, filled when the kind first occurs, so a sprite that this level
    // does not use need not be registered.
    std::array<std::shared_ptr<const engine::Sprite>, LevelController::kGridObjectTypeCount>
        sprites{};
    for (const PlacedObject& object : objects) {
        auto& sprite = sprites.at(static_cast<std::size_t>(object.type));
        if (!sprite) {
            sprite = SpriteNamed(SpriteName(object.type));
        }
    }

    // Canvas cells are board cells moved one up and right, to make room for the walls.
    Canvas canvas(size.x + 2, size.y + 2, cellPixels);
    for (int y = -1; y <= size.y; ++y) {
        for (int x = -1; x <= size.x; ++x) {
            const bool ring = x < 0 || y < 0 || x == size.x || y == size.y;
            // The ring is tested first, so the checker sees only non-negative sums: (0, 0) is
            // floorA, (1, 0) floorB.
            const engine::Sprite& tile = ring ? *wall : ((x + y) % 2 == 0 ? *floorA : *floorB);
            canvas.Draw(tile, x + 1, y + 1);
        }
    }
    for (const PlacedObject& object : objects) {
        const CellIndex cell = object.cell;
        // Without this test an object one cell off the board would be painted on the wall ring.
        if (cell.x >= 0 && cell.y >= 0 && cell.x < size.x && cell.y < size.y) {
            canvas.Draw(*sprites.at(static_cast<std::size_t>(object.type)), cell.x + 1, cell.y + 1);
        }
    }
    // Drawn last to stay above an object on the same cell. A start off the board leaves the rabbit
    // out.
    const CellIndex start = level.PlayerStart();
    if (start.x >= 0 && start.y >= 0 && start.x < size.x && start.y < size.y) {
        canvas.Draw(*rabbit, start.x + 1, start.y + 1);
    }
    return canvas.Take();
}
