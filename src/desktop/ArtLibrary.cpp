#include "desktop/ArtLibrary.h"

#include <memory>
#include <string>
#include <utility>

#include "desktop/ArtPalette.h"
#include "desktop/AssetCache.h"
#include "desktop/BoardArt.h"
#include "desktop/PixelPainter.h"
#include "desktop/UiArt.h"
#include "engine/AssetLibrary.h"

namespace {

struct Recipe {
    const char* name;
    float pixelsPerUnit;
    engine::Texture2D (*paint)();
};

constexpr float kBoard = ArtLibrary::kBoardPixelsPerUnit;
constexpr float kFloor = ArtLibrary::kFloorPixelsPerUnit;
constexpr float kUi = ArtLibrary::kUiPixelsPerUnit;

// Every picture in the order the header lists them: board, then UI.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"rabbit", kBoard, [] { return BoardArt::Rabbit(); }},
        {"wolf_easy", kBoard, [] { return BoardArt::WolfEasy(); }},
        {"wolf_medium", kBoard, [] { return BoardArt::WolfMedium(); }},
        {"wolf_hard", kBoard, [] { return BoardArt::WolfHard(); }},
        {"carrot", kBoard, [] { return BoardArt::Carrot(); }},
        {"carrot_gold", kBoard, [] { return BoardArt::GoldCarrot(); }},
        {"treasure", kBoard, [] { return BoardArt::Treasure(); }},
        {"meat", kBoard, [] { return BoardArt::Meat(); }},
        {"boots", kBoard, [] { return BoardArt::Boots(); }},
        {"cave", kBoard, [] { return BoardArt::Cave(); }},
        {"tree", kBoard, [] { return BoardArt::Tree(); }},
        {"rock", kBoard, [] { return BoardArt::Rock(); }},
        {"wall", kBoard, [] { return BoardArt::Wall(); }},
        {"glow", kBoard, [] { return BoardArt::Glow(); }},
        {"indicator_chase", kBoard, [] { return BoardArt::ChaseIndicator(); }},
        {"bar_back", kBoard, [] { return UiArt::BarBack(); }},
        {"bar_fill", kBoard, [] { return UiArt::BarFill(); }},
        {"floor", kFloor, [] { return BoardArt::Floor(); }},
        {"floor_cell_a", kFloor, [] { return BoardArt::FloorCell(true); }},
        {"floor_cell_b", kFloor, [] { return BoardArt::FloorCell(false); }},
        {"button_primary", kUi, [] { return UiArt::Button(true); }},
        {"button_secondary", kUi, [] { return UiArt::Button(false); }},
        {"button_round_primary", kUi, [] { return UiArt::RoundButton(true); }},
        {"button_round_secondary", kUi, [] { return UiArt::RoundButton(false); }},
        {"panel", kUi, [] { return UiArt::Panel(); }},
        {"joystick_base", kUi, [] { return UiArt::JoystickBase(); }},
        {"joystick_knob", kUi, [] { return UiArt::JoystickKnob(); }},
        {"lock", kUi, [] { return UiArt::Lock(); }},
        {"icon_sound_on", kUi, [] { return UiArt::SoundOn(); }},
        {"icon_sound_off", kUi, [] { return UiArt::SoundOff(); }},
        {"icon_pause", kUi, [] { return UiArt::Pause(); }},
        {"icon_play", kUi, [] { return UiArt::Play(); }},
        {"icon_back", kUi, [] { return UiArt::Back(); }},
        {"icon_restart", kUi, [] { return UiArt::Restart(); }},
        {"icon_home", kUi, [] { return UiArt::Home(); }},
        {"icon_close", kUi, [] { return UiArt::Close(); }},
        {"icon_star", kUi, [] { return UiArt::Star(true); }},
        {"icon_star_empty", kUi, [] { return UiArt::Star(false); }},
        {"icon_clock", kUi, [] { return UiArt::Clock(); }},
        {"icon_heart", kUi, [] { return UiArt::Heart(); }},
        {"icon_trophy", kUi, [] { return UiArt::Trophy(); }},
        {"icon_share", kUi, [] { return UiArt::Share(); }},
        {"icon_video", kUi, [] { return UiArt::Video(); }},
        {"icon_settings", kUi, [] { return UiArt::Gear(); }},
    };
    return recipes;
}

engine::Sprite MakeSprite(const Recipe& recipe, engine::Texture2D texture) {
    return engine::Sprite::Create(std::make_shared<const engine::Texture2D>(std::move(texture)),
                                  {0.5F, 0.5F}, recipe.pixelsPerUnit, recipe.name);
}

void Register(engine::Sprite sprite) {
    std::string name = sprite.name;
    engine::AssetLibrary::AddSprite(std::move(name), std::move(sprite));
}

}  // namespace

std::vector<engine::Sprite> ArtLibrary::DrawAll() {
    std::vector<engine::Sprite> sprites;
    for (const Recipe& recipe : Recipes()) {
        sprites.push_back(MakeSprite(recipe, recipe.paint()));
    }
    return sprites;
}

void ArtLibrary::RegisterAll() {
    for (engine::Sprite& sprite : DrawAll()) {
        Register(std::move(sprite));
    }
}

void ArtLibrary::RegisterAll(AssetCache& cache) {
    for (const Recipe& recipe : Recipes()) {
        Register(MakeSprite(recipe, cache.Pixels(recipe.name, recipe.paint)));
    }
}

engine::Texture2D ArtLibrary::RenderSheet() {
    const std::vector<engine::Sprite> sprites = DrawAll();
    const int count = static_cast<int>(sprites.size());
    const int rows = (count + kSheetColumns - 1) / kSheetColumns;
    PixelPainter sheet(kSheetColumns * kSheetCell, rows * kSheetCell);
    constexpr float kHalfCell = static_cast<float>(kSheetCell) * 0.5F;
    for (int i = 0; i < count; ++i) {
        const int cellX = (i % kSheetColumns) * kSheetCell;
        const int cellY = (i / kSheetColumns) * kSheetCell;
        const engine::Vector2 centre{static_cast<float>(cellX) + kHalfCell,
                                     static_cast<float>(cellY) + kHalfCell};
        sheet.Fill(PixelPainter::Shape::Box(centre, {kHalfCell - 2.0F, kHalfCell - 2.0F}),
                   (i / kSheetColumns + i) % 2 == 0 ? ArtPalette::MeadowLight()
                                                    : ArtPalette::MeadowDark());
        const engine::Texture2D& texture = *sprites[static_cast<std::size_t>(i)].texture;
        sheet.Draw(texture, cellX + (kSheetCell - texture.Width()) / 2,
                   cellY + (kSheetCell - texture.Height()) / 2);
    }
    return sheet.ToTexture();
}
