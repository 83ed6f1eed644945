/*
 * Serves every picture from one table that ties a name to its scale and its painter function.
 * Painting by name looks the table up directly, while the calls that take a sprite first check
 * that it still shows a table picture whole and at the table's scale. Registration either paints
 * everything up front or leaves a maker per picture that paints on first demand, going through the
 * cache while that is alive. The table is built once and never changed, and pointers into it are
 * handed around freely, so its entries must stay where they are.
 */
#include "desktop/ArtLibrary.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "desktop/ArtPalette.h"
#include "desktop/AssetCache.h"
#include "desktop/BoardArt.h"
#include "desktop/PixelPainter.h"
#include "desktop/UiArt.h"
#include "engine/AssetLibrary.h"

namespace {

using Size = PixelPainter::Size;

// One row of the table. The name is a plain pointer, so it has to be a string literal or something
// else that lives as long as the program.
struct Picture {
    const char* name;
    float pixelsPerUnit;
    // A plain function pointer, so the lambdas in the table cannot capture anything; a painter
    // that needs a further argument, such as FloorCell's light or dark flag, has it written into
    // its lambda.
    engine::Texture2D (*paint)(Size);
    // Looks the same turned about its centre at any angle.
    bool round = false;
};

// Every picture in DrawAll's order.
const std::vector<Picture>& Pictures() {
    // Built on the first call and kept until the program ends, so pointers and references to its
    // rows remain valid after the calls that obtained them. The row order is also the order of the
    // contact sheet's cells. Names must be unique: Find stops at the first match, so a second row
    // with the same name could not be reached through it.
    static const std::vector<Picture> pictures{
        {"rabbit", ArtLibrary::kBoardPixelsPerUnit, [](Size z) { return BoardArt::Rabbit(z); }},
        {"wolf_easy", ArtLibrary::kBoardPixelsPerUnit,
         [](Size z) { return BoardArt::WolfEasy(z); }},
        {"wolf_medium", ArtLibrary::kBoardPixelsPerUnit,
         [](Size z) { return BoardArt::WolfMedium(z); }},
        {"wolf_hard", ArtLibrary::kBoardPixelsPerUnit,
         [](Size z) { return BoardArt::WolfHard(z); }},
        {"carrot", ArtLibrary::kBoardPixelsPerUnit, [](Size z) { return BoardArt::Carrot(z); }},
        {"carrot_gold", ArtLibrary::kBoardPixelsPerUnit,
         [](Size z) { return BoardArt::GoldCarrot(z); }},
        {"treasure", ArtLibrary::kBoardPixelsPerUnit, [](Size z) { return BoardArt::Treasure(z); }},
        {"meat", ArtLibrary::kBoardPixelsPerUnit, [](Size z) { return BoardArt::Meat(z); }},
        {"boots", ArtLibrary::kBoardPixelsPerUnit, [](Size z) { return BoardArt::Boots(z); }},
        {"cave", ArtLibrary::kBoardPixelsPerUnit, [](Size z) { return BoardArt::Cave(z); }},
        {"tree", ArtLibrary::kBoardPixelsPerUnit, [](Size z) { return BoardArt::Tree(z); }},
        {"rock", ArtLibrary::kBoardPixelsPerUnit, [](Size z) { return BoardArt::Rock(z); }},
        {"wall", ArtLibrary::kBoardPixelsPerUnit, [](Size z) { return BoardArt::Wall(z); }},
        {"glow", ArtLibrary::kBoardPixelsPerUnit, [](Size z) { return BoardArt::Glow(z); }, true},
        {"indicator_chase", ArtLibrary::kBoardPixelsPerUnit,
         [](Size z) { return BoardArt::ChaseIndicator(z); }},
        {"bar_back", ArtLibrary::kBoardPixelsPerUnit, [](Size z) { return UiArt::BarBack(z); }},
        {"bar_fill", ArtLibrary::kBoardPixelsPerUnit, [](Size z) { return UiArt::BarFill(z); }},
        {"floor", ArtLibrary::kFloorPixelsPerUnit, [](Size z) { return BoardArt::Floor(z); }},
        {"floor_cell_a", ArtLibrary::kFloorPixelsPerUnit,
         [](Size z) { return BoardArt::FloorCell(true, z); }},
        {"floor_cell_b", ArtLibrary::kFloorPixelsPerUnit,
         [](Size z) { return BoardArt::FloorCell(false, z); }},
        {"button_primary", ArtLibrary::kUiPixelsPerUnit,
         [](Size z) { return UiArt::Button(true, z); }},
        {"button_secondary", ArtLibrary::kUiPixelsPerUnit,
         [](Size z) { return UiArt::Button(false, z); }},
        {"button_destructive", ArtLibrary::kUiPixelsPerUnit,
         [](Size z) { return UiArt::DestructiveButton(z); }},
        {"button_round_primary", ArtLibrary::kUiPixelsPerUnit,
         [](Size z) { return UiArt::RoundButton(true, z); }},
        {"button_round_secondary", ArtLibrary::kUiPixelsPerUnit,
         [](Size z) { return UiArt::RoundButton(false, z); }},
        {"panel", ArtLibrary::kUiPixelsPerUnit, [](Size z) { return UiArt::Panel(z); }},
        {"joystick_base", ArtLibrary::kUiPixelsPerUnit,
         [](Size z) { return UiArt::JoystickBase(z); }},
        {"joystick_knob", ArtLibrary::kUiPixelsPerUnit,
         [](Size z) { return UiArt::JoystickKnob(z); }},
        {"lock", ArtLibrary::kUiPixelsPerUnit, [](Size z) { return UiArt::Lock(z); }},
        {"icon_sound_on", ArtLibrary::kUiPixelsPerUnit, [](Size z) { return UiArt::SoundOn(z); }},
        {"icon_sound_off", ArtLibrary::kUiPixelsPerUnit, [](Size z) { return UiArt::SoundOff(z); }},
        {"icon_pause", ArtLibrary::kUiPixelsPerUnit, [](Size z) { return UiArt::Pause(z); }},
        {"icon_play", ArtLibrary::kUiPixelsPerUnit, [](Size z) { return UiArt::Play(z); }},
        {"icon_back", ArtLibrary::kUiPixelsPerUnit, [](Size z) { return UiArt::Back(z); }},
        {"icon_restart", ArtLibrary::kUiPixelsPerUnit, [](Size z) { return UiArt::Restart(z); }},
        {"icon_home", ArtLibrary::kUiPixelsPerUnit, [](Size z) { return UiArt::Home(z); }},
        {"icon_close", ArtLibrary::kUiPixelsPerUnit, [](Size z) { return UiArt::Close(z); }},
        {"icon_star", ArtLibrary::kUiPixelsPerUnit, [](Size z) { return UiArt::Star(true, z); }},
        {"icon_star_empty", ArtLibrary::kUiPixelsPerUnit,
         [](Size z) { return UiArt::Star(false, z); }},
        {"icon_clock", ArtLibrary::kUiPixelsPerUnit, [](Size z) { return UiArt::Clock(z); }},
        {"icon_heart", ArtLibrary::kUiPixelsPerUnit, [](Size z) { return UiArt::Heart(z); }},
        {"icon_trophy", ArtLibrary::kUiPixelsPerUnit, [](Size z) { return UiArt::Trophy(z); }},
        {"icon_share", ArtLibrary::kUiPixelsPerUnit, [](Size z) { return UiArt::Share(z); }},
        {"icon_video", ArtLibrary::kUiPixelsPerUnit, [](Size z) { return UiArt::Video(z); }},
        {"icon_settings", ArtLibrary::kUiPixelsPerUnit, [](Size z) { return UiArt::Gear(z); }},
    };
    return pictures;
}

// Compares whole names, case included, row by row. The result points into the static table:
// callers may keep it and must not delete it.
const Picture* Find(std::string_view name) {
    const std::vector<Picture>& pictures = Pictures();
    const auto it = std::find_if(pictures.begin(), pictures.end(),
                                 [name](const Picture& picture) { return picture.name == name; });
    return it != pictures.end() ? &*it : nullptr;
}

// The picture sprite shows, when it is one of DrawAll's; null otherwise.
const Picture* PictureOf(const engine::Sprite& sprite) {
    // The name alone proves too little, since a sprite may carry it while showing a cropped region
    // or using another scale. A sprite called "rabbit" with 100 pixels per unit is refused, for
    // instance, because the table says 128.
    const Picture* picture = Find(sprite.name);
    // The texture is tested first, so a sprite without one ends the chain before its size is read.
    // Exact float comparison works here because whole pixel counts of this size convert to float
    // without rounding.
    const bool whole = sprite.texture && sprite.rect.x == 0.0F && sprite.rect.y == 0.0F &&
                       sprite.rect.width == static_cast<float>(sprite.texture->Width()) &&
                       sprite.rect.height == static_cast<float>(sprite.texture->Height());
    if (picture == nullptr || !whole || sprite.pixelsPerUnit != picture->pixelsPerUnit) {
        return nullptr;
    }
    return picture;
}

// The scale comes from the table and not from the texture, so a 128 px board picture at 128 pixels
// per unit spans one world unit. The texture is moved into shared, read-only ownership instead of
// being copied.
engine::Sprite MakeSprite(const Picture& picture, engine::Texture2D texture) {
    return engine::Sprite::Create(std::make_shared<const engine::Texture2D>(std::move(texture)),
                                  {0.5F, 0.5F}, picture.pixelsPerUnit, picture.name);
}

void Register(engine::Sprite sprite) {
    // Copied out before the call because the order in which arguments are evaluated is
    // unspecified: reading sprite.name beside std::move(sprite) could find it already emptied.
    std::string name = sprite.name;
    engine::AssetLibrary::AddSprite(std::move(name), std::move(sprite));
}

// The cache's name for a picture painted at size ("rabbit@0x0" at its own size).
std::string CacheName(const Picture& picture, Size size) {
    // The size is part of the name so that one picture painted at several sizes gets a separate
    // entry for each, such as "rabbit@128x128" and "rabbit@256x256".
    return std::string(picture.name) + "@" + std::to_string(size.width) + "x" +
           std::to_string(size.height);
}

// A zero size is passed on as zero, both in the name and to the painter, which then picks the
// picture's own size. The painter callback holds picture by reference, which is sound because
// callers pass rows of the static table.
engine::Texture2D PaintThrough(AssetCache& cache, const Picture& picture, Size size) {
    return cache.Pixels(CacheName(picture, size), static_cast<std::uint32_t>(size.width),
                        static_cast<std::uint32_t>(size.height),
                        [&picture, size] { return picture.paint(size); });
}

}  // namespace

std::vector<engine::Sprite> ArtLibrary::DrawAll() {
    std::vector<engine::Sprite> sprites;
    for (const Picture& picture : Pictures()) {
        // The empty size asks each painter for the picture's own dimensions.
        sprites.push_back(MakeSprite(picture, picture.paint({})));
    }
    return sprites;
}

std::optional<engine::Texture2D> ArtLibrary::Paint(std::string_view name, PixelPainter::Size size) {
    const Picture* picture = Find(name);
    if (picture == nullptr) {
        return std::nullopt;
    }
    return picture->paint(size);
}

std::optional<engine::Texture2D> ArtLibrary::Repaint(const engine::Sprite& sprite,
                                                     PixelPainter::Size size) {
    const Picture* picture = PictureOf(sprite);
    if (picture == nullptr) {
        return std::nullopt;
    }
    return picture->paint(size);
}

std::optional<engine::Texture2D> ArtLibrary::RepaintCached(const engine::Sprite& sprite,
                                                           PixelPainter::Size size,
                                                           AssetCache& cache) {
    // The sprite is checked before the cache is touched, so a sprite that is not one of the
    // table's pictures never creates an entry.
    const Picture* picture = PictureOf(sprite);
    if (picture == nullptr) {
        return std::nullopt;
    }
    return PaintThrough(cache, *picture, size);
}

bool ArtLibrary::Round(const engine::Sprite& sprite) {
    const Picture* picture = PictureOf(sprite);
    return picture != nullptr && picture->round;
}

void ArtLibrary::RegisterAll() {
    // The temporary list lives until the loop ends, so each sprite can be moved out of it.
    for (engine::Sprite& sprite : DrawAll()) {
        Register(std::move(sprite));
    }
}

void ArtLibrary::RegisterAll(const std::shared_ptr<AssetCache>& cache) {
    for (const Picture& picture : Pictures()) {
        // The maker runs long after this loop, yet may capture picture by reference because that
        // names a row of the static table, not a loop copy. The cache is captured weakly so that
        // registered makers do not keep it alive.
        engine::AssetLibrary::AddSpriteMaker(
            picture.name, [&picture, weak = std::weak_ptr<AssetCache>(cache)] {
                // Locking once and holding the result keeps the cache alive for the whole paint. A
                // null cache given to RegisterAll ends up here as an expired one, and the picture
                // is painted directly.
                const std::shared_ptr<AssetCache> alive = weak.lock();
                return MakeSprite(picture,
                                  alive ? PaintThrough(*alive, picture, {}) : picture.paint({}));
            });
    }
}

engine::Texture2D ArtLibrary::RenderSheet() {
    const std::vector<engine::Sprite> sprites = DrawAll();
    const int count = static_cast<int>(sprites.size());
    // Rounds up so that a partly filled last row still gets its space: 45 pictures in 8 columns
    // give (45 + 7) / 8 = 6 rows.
    const int rows = (count + kSheetColumns - 1) / kSheetColumns;
    PixelPainter sheet(kSheetColumns * kSheetCell, rows * kSheetCell);
    constexpr float kHalfCell = static_cast<float>(kSheetCell) * 0.5F;
    for (int i = 0; i < count; ++i) {
        const int cellX = (i % kSheetColumns) * kSheetCell;
        const int cellY = (i / kSheetColumns) * kSheetCell;
        const engine::Vector2 centre{static_cast<float>(cellX) + kHalfCell,
                                     static_cast<float>(cellY) + kHalfCell};
        // Box takes half extents, so 136 - 2 leaves a 2 px transparent margin on each side of the
        // cell. The row number is added to the index because, with an even number of columns, the
        // index alone would colour whole columns alike; cell 0 is light and cell 8, directly below
        // it, is dark.
        sheet.Fill(PixelPainter::Shape::Box(centre, {kHalfCell - 2.0F, kHalfCell - 2.0F}),
                   (i / kSheetColumns + i) % 2 == 0 ? ArtPalette::MeadowLight()
                                                    : ArtPalette::MeadowDark());
        const engine::Texture2D& texture = *sprites[static_cast<std::size_t>(i)].texture;
        // Half of the spare space goes on each side: a 128 px picture starts 72 px into its 272 px
        // cell and a 256 px one starts 8 px in. A picture larger than the cell would get a
        // negative offset and spill over its neighbours.
        sheet.Draw(texture, cellX + (kSheetCell - texture.Width()) / 2,
                   cellY + (kSheetCell - texture.Height()) / 2);
    }
    return sheet.ToTexture();
}
