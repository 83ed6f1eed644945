/*
 * Gives each colour of the drawn art a named function that returns it by value, so painters ask
 * for a role instead of writing a number. Nearly all are opaque and go through Hex; the drop
 * shadow is built from float components, with an alpha of 0.32. Darker and Lighter derive shades
 * from these, as AppIcon does for its sparkle's outline.
 */
#pragma once

#include <cstdint>

#include "engine/Color.h"

// The colours of the drawn art, and the two ways the art derives shades from them.
class ArtPalette final {
  public:
    ArtPalette() = delete;

    // The number holds colour only, two hex digits per channel; opacity is the separate second
    // argument.
    static engine::Color Hex(std::uint32_t rgb, float alpha = 1.0F);
    // Towards black by amount in [0, 1]; alpha kept.
    static engine::Color Darker(const engine::Color& color, float amount);
    // Towards white by amount in [0, 1]; alpha kept.
    static engine::Color Lighter(const engine::Color& color, float amount);

    // MeadowLight and MeadowDark work as a pair: the contact sheet alternates them and the app
    // icon lays the dark one over the light, so they must stay distinguishable.
    static engine::Color MeadowLight() { return Hex(0x8BC34A); }
    static engine::Color MeadowDark() { return Hex(0x7CB342); }
    static engine::Color Hedge() { return Hex(0x33691E); }
    static engine::Color HedgeOutline() { return Hex(0x1B3A0F); }
    static engine::Color RabbitBody() { return Hex(0xF5F5F5); }
    static engine::Color RabbitInnerEar() { return Hex(0xF8BBD0); }
    // Equal to CaveArch and Trunk at present, but each has its own literal, so changing one leaves
    // the others alone.
    static engine::Color RabbitOutline() { return Hex(0x5D4037); }
    static engine::Color WolfEasy() { return Hex(0xB0A89A); }
    static engine::Color WolfMedium() { return Hex(0x7E7367); }
    static engine::Color WolfHard() { return Hex(0x4E4640); }
    static engine::Color Amber() { return Hex(0xFFB300); }
    static engine::Color Carrot() { return Hex(0xFB8C00); }
    static engine::Color Leaf() { return Hex(0x43A047); }
    static engine::Color GoldCarrot() { return Hex(0xFFC107); }
    static engine::Color Chest() { return Hex(0x8D6E63); }
    static engine::Color Gold() { return Hex(0xFFD54F); }
    static engine::Color Meat() { return Hex(0xE57373); }
    static engine::Color Bone() { return Hex(0xFFF3E0); }
    static engine::Color Leather() { return Hex(0x6D4C41); }
    static engine::Color CaveArch() { return Hex(0x5D4037); }
    static engine::Color CaveMouth() { return Hex(0x212121); }
    static engine::Color Canopy() { return Hex(0x2E7D32); }
    static engine::Color Trunk() { return Hex(0x5D4037); }
    static engine::Color Stone() { return Hex(0x9E9E9E); }
    static engine::Color StoneFacet() { return Hex(0x757575); }
    static engine::Color Panel() { return Hex(0xFFF8E1); }
    static engine::Color PanelOutline() { return Hex(0x6D4C41); }
    static engine::Color ButtonPrimary() { return Hex(0x43A047); }
    static engine::Color ButtonSecondary() { return Hex(0xFFB300); }
    static engine::Color ButtonDestructive() { return Hex(0xE53935); }
    static engine::Color Text() { return Hex(0x3E2723); }
    // The meadow-tinted dark that every drop shadow uses.
    static engine::Color Shadow() { return {0.05F, 0.14F, 0.02F, 0.32F}; }
};
