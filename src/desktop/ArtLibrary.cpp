#include "desktop/ArtLibrary.h"

#include <memory>
#include <string>
#include <utility>

#include "desktop/ArtPalette.h"
#include "desktop/BoardArt.h"
#include "desktop/PixelPainter.h"
#include "desktop/UiArt.h"
#include "engine/AssetLibrary.h"

namespace {

void Add(std::vector<engine::Sprite>& sprites, std::string name, engine::Texture2D texture,
         float pixelsPerUnit) {
    sprites.push_back(
        engine::Sprite::Create(std::make_shared<const engine::Texture2D>(std::move(texture)),
                               {0.5F, 0.5F}, pixelsPerUnit, std::move(name)));
}

}  // namespace

std::vector<engine::Sprite> ArtLibrary::DrawAll() {
    std::vector<engine::Sprite> s;
    constexpr float kBoard = kBoardPixelsPerUnit;
    constexpr float kUi = kUiPixelsPerUnit;
    Add(s, "rabbit", BoardArt::Rabbit(), kBoard);
    Add(s, "wolf_easy", BoardArt::WolfEasy(), kBoard);
    Add(s, "wolf_medium", BoardArt::WolfMedium(), kBoard);
    Add(s, "wolf_hard", BoardArt::WolfHard(), kBoard);
    Add(s, "carrot", BoardArt::Carrot(), kBoard);
    Add(s, "carrot_gold", BoardArt::GoldCarrot(), kBoard);
    Add(s, "treasure", BoardArt::Treasure(), kBoard);
    Add(s, "meat", BoardArt::Meat(), kBoard);
    Add(s, "boots", BoardArt::Boots(), kBoard);
    Add(s, "cave", BoardArt::Cave(), kBoard);
    Add(s, "tree", BoardArt::Tree(), kBoard);
    Add(s, "rock", BoardArt::Rock(), kBoard);
    Add(s, "wall", BoardArt::Wall(), kBoard);
    Add(s, "glow", BoardArt::Glow(), kBoard);
    Add(s, "indicator_chase", BoardArt::ChaseIndicator(), kBoard);
    Add(s, "bar_back", UiArt::BarBack(), kBoard);
    Add(s, "bar_fill", UiArt::BarFill(), kBoard);
    Add(s, "floor", BoardArt::Floor(), kFloorPixelsPerUnit);
    Add(s, "floor_cell_a", BoardArt::FloorCell(true), kFloorPixelsPerUnit);
    Add(s, "floor_cell_b", BoardArt::FloorCell(false), kFloorPixelsPerUnit);

    Add(s, "button_primary", UiArt::Button(true), kUi);
    Add(s, "button_secondary", UiArt::Button(false), kUi);
    Add(s, "button_round_primary", UiArt::RoundButton(true), kUi);
    Add(s, "button_round_secondary", UiArt::RoundButton(false), kUi);
    Add(s, "panel", UiArt::Panel(), kUi);
    Add(s, "joystick_base", UiArt::JoystickBase(), kUi);
    Add(s, "joystick_knob", UiArt::JoystickKnob(), kUi);
    Add(s, "lock", UiArt::Lock(), kUi);
    Add(s, "icon_sound_on", UiArt::SoundOn(), kUi);
    Add(s, "icon_sound_off", UiArt::SoundOff(), kUi);
    Add(s, "icon_pause", UiArt::Pause(), kUi);
    Add(s, "icon_play", UiArt::Play(), kUi);
    Add(s, "icon_back", UiArt::Back(), kUi);
    Add(s, "icon_restart", UiArt::Restart(), kUi);
    Add(s, "icon_home", UiArt::Home(), kUi);
    Add(s, "icon_close", UiArt::Close(), kUi);
    Add(s, "icon_star", UiArt::Star(true), kUi);
    Add(s, "icon_star_empty", UiArt::Star(false), kUi);
    Add(s, "icon_clock", UiArt::Clock(), kUi);
    Add(s, "icon_heart", UiArt::Heart(), kUi);
    Add(s, "icon_trophy", UiArt::Trophy(), kUi);
    Add(s, "icon_share", UiArt::Share(), kUi);
    Add(s, "icon_video", UiArt::Video(), kUi);
    Add(s, "icon_settings", UiArt::Gear(), kUi);
    return s;
}

void ArtLibrary::RegisterAll() {
    for (engine::Sprite& sprite : DrawAll()) {
        std::string name = sprite.name;
        engine::AssetLibrary::AddSprite(std::move(name), std::move(sprite));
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
