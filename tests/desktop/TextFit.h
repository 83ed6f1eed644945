#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "desktop/SdlHandle.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/TextAnchor.h"

// Texts measured as the front end lays them out, to tell whether they fit their boxes.
namespace desktop_test {

inline const std::filesystem::path kFonts = "/usr/share/fonts/truetype/dejavu";

// The fonts that texts are measured in, opened once per name and size.
class TextMeasure final {
  public:
    TextMeasure() { m_ready = TTF_Init() == 0; }
    ~TextMeasure() {
        m_fonts.clear();
        if (m_ready) {
            TTF_Quit();
        }
    }
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    TTF_Font* Font(const std::string& name, int pixelSize) {
        auto& font = m_fonts[{name, pixelSize}];
        if (!font) {
            font.reset(TTF_OpenFont((kFonts / (name + ".ttf")).c_str(), pixelSize));
        }
        return font.get();
    }
    bool Ready() const { return m_ready; }

  private:
    bool m_ready = false;
    std::map<std::pair<std::string, int>, TtfFontHandle> m_fonts;
};

inline int WidthOf(TTF_Font* font, const std::string& text) {
    int width = 0;
    int height = 0;
    TTF_SizeUTF8(font, text.c_str(), &width, &height);
    return width;
}

inline std::vector<std::string> WordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    std::istringstream in(text);
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// The widest line of text broken at width between words, as the renderer breaks it; a line
// feed always breaks.
inline int WidestLine(TTF_Font* font, const std::string& text, int width) {
    int widest = 0;
    std::istringstream paragraphs(text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        std::string line;
        for (const std::string& word : WordsOf(paragraph)) {
            std::string longer = line;
            if (!longer.empty()) {
                longer += ' ';
            }
            longer += word;
            if (!line.empty() && WidthOf(font, longer) > width) {
                widest = std::max(widest, WidthOf(font, line));
                line = word;
            } else {
                line = longer;
            }
        }
        widest = std::max(widest, WidthOf(font, line));
    }
    return widest;
}

// A button's label stays clear of the button's rim on every side (reference px): the art's
// face starts 8 px in (a 5 px margin and a 3 px outline), and a measured line carries about a
// pixel of side bearing at each end.
constexpr float kButtonRim = 7.0F;

inline bool IsButtonLabel(const engine::Text& box) {
    const engine::Node* parent = box.GetNode().Parent();
    return parent != nullptr && parent->GetComponent<engine::Button>() != nullptr;
}

// What is wrong with text in its box, or empty when it fits. The text is laid out as the
// renderer does it (broken at the rect's width when the widget wraps); no word may be broken
// in two, and the lines may not run past the box, less a button's rim.
inline std::string Misfit(TTF_Font* font, const std::string& text, const engine::Text& box,
                          const engine::Rect& rect) {
    std::ostringstream fault;
    const int wrapWidth = static_cast<int>(rect.width);
    int boxWidth = wrapWidth;
    int boxHeight = static_cast<int>(std::ceil(rect.height));
    if (IsButtonLabel(box)) {
        // Measured against the button itself, whatever room the label's own rect leaves.
        const engine::Rect button =
            box.GetNode().Parent()->GetComponent<engine::RectTransform>()->WorldRect();
        const int rim = static_cast<int>(
            std::lround(2.0F * kButtonRim * std::fabs(box.GetRectTransform().WorldScale().y)));
        boxWidth = std::min(boxWidth, static_cast<int>(button.width) - rim);
        boxHeight = std::min(boxHeight, static_cast<int>(std::ceil(button.height)) - rim);
    }
    if (box.wrap) {
        for (const std::string& word : WordsOf(text)) {
            if (const int width = WidthOf(font, word); width > wrapWidth) {
                fault << "the word \"" << word << "\" needs " << width << " px in a " << wrapWidth
                      << " px wide box";
                return fault.str();
            }
        }
    }
    const SDL_Color white{255, 255, 255, 255};
    const SdlSurfaceHandle lines(
        box.wrap ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                  static_cast<Uint32>(wrapWidth))
                 : TTF_RenderUTF8_Blended(font, text.c_str(), white));
    if (!lines) {
        return std::string("cannot be laid out: ") + TTF_GetError();
    }
    const int linesWidth = box.wrap ? WidestLine(font, text, wrapWidth) : lines->w;
    if (linesWidth > boxWidth || lines->h > boxHeight) {
        fault << "needs " << linesWidth << "x" << lines->h << " px where " << boxWidth << "x"
              << boxHeight << " px are free";
    }
    return fault.str();
}

// The rows and columns of a rendered run of text that carry ink, as x, y (from the top), width
// and height in the surface's pixels; empty when nothing is drawn.
inline engine::Rect InkOf(SDL_Surface& lines) {
    SDL_LockSurface(&lines);
    int left = lines.w;
    int right = -1;
    int top = lines.h;
    int bottom = -1;
    for (int y = 0; y < lines.h; ++y) {
        const auto* row = static_cast<const Uint32*>(lines.pixels) + y * (lines.pitch / 4);
        for (int x = 0; x < lines.w; ++x) {
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            Uint8 a = 0;
            SDL_GetRGBA(row[x], lines.format, &r, &g, &b, &a);
            if (a > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    SDL_UnlockSurface(&lines);
    if (right < 0) {
        return {};
    }
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left + 1),
            static_cast<float>(bottom - top + 1)};
}

// The part of rect that text's glyphs cover as the renderer places them (the run aligned by
// the box's anchor, broken at the rect's width when the widget wraps), in the rect's pixels,
// y from the bottom; empty when nothing can be laid out.
inline engine::Rect InkRect(TTF_Font* font, const std::string& text, const engine::Text& box,
                            const engine::Rect& rect) {
    const SDL_Color white{255, 255, 255, 255};
    const int wrapWidth = std::max(1, static_cast<int>(rect.width));
    const SdlSurfaceHandle lines(
        box.wrap ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                  static_cast<Uint32>(wrapWidth))
                 : TTF_RenderUTF8_Blended(font, text.c_str(), white));
    if (!lines) {
        return {};
    }
    const engine::Rect ink = InkOf(*lines);
    const auto width = static_cast<float>(lines->w);
    const auto height = static_cast<float>(lines->h);
    const int anchor = static_cast<int>(box.alignment);
    const float column = static_cast<float>(anchor % 3) * 0.5F;
    const float row = static_cast<float>(anchor / 3) * 0.5F;
    // The run's top-left corner, y counted down from the rect's top as the renderer counts it.
    const float x = rect.x + (rect.width - width) * column;
    const float down = (rect.height - height) * row;
    return {x + ink.x, rect.YMax() - down - ink.y - ink.height, ink.width, ink.height};
}

}  // namespace desktop_test
