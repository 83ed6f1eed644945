/*
 * Changes letter case by decoding UTF-8 into pieces, mapping each code point through the
 * wide-character rules of one locale, and encoding the pieces again. Decode and Append are
 * inverses, so whatever a mapping leaves alone comes out byte for byte. Bytes that do not decode
 * travel as raw pieces that the mappings and letter tests pass over. ToTitle and UpperFirst work
 * on the whole list of pieces because their choice depends on position.
 */
#include "services/TextCasing.h"

#include <cstddef>
#include <locale>
#include <stdexcept>
#include <vector>

#include "engine/Log.h"

namespace Localization {
namespace {

// A 16-bit wchar_t would cut off code points above 0xFFFF in the casts made for the locale's
// rules.
static_assert(sizeof(wchar_t) == 4, "code points are held in wchar_t");

// A decoded piece of the text: a code point, or one byte that is not valid UTF-8 (kept as is).
struct Piece {
    char32_t codePoint = 0;
    bool valid = true;
    char raw = 0;
};

std::vector<Piece> Decode(std::string_view text) {
    std::vector<Piece> pieces;
    pieces.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t cp = 0;
        // The smallest code point that needs this length. A lower result is an overlong form, such
        // as C0 80 for 0, and is rejected; accepting it would make Append write different bytes.
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
            cp = lead;
        } else if ((lead & 0xE0U) == 0xC0U) {
            length = 2;
            cp = lead & 0x1FU;
            minimum = 0x80;
        } else if ((lead & 0xF0U) == 0xE0U) {
            length = 3;
            cp = lead & 0x0FU;
            minimum = 0x800;
        } else if ((lead & 0xF8U) == 0xF0U) {
            length = 4;
            cp = lead & 0x07U;
            minimum = 0x10000;
        }
        // Length 0 marks a byte that cannot start a sequence. Testing the end of the text here
        // keeps the loop from reading past it when the last sequence is cut short.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0U) == 0x80U;
            // Each continuation byte adds six bits: for C3 A9 the lead leaves 3, and 3 shifted by
            // six plus 0x29 gives 0xE9.
            cp = (cp << 6U) | (next & 0x3FU);
        }
        // Surrogates and values above 0x10FFFF are not characters, even when their bytes are well
        // formed.
        valid = valid && cp >= minimum && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        if (valid) {
            pieces.push_back({cp, true, 0});
            i += length;
        } else {
            // Gives up one byte only, so a valid character right after a broken lead byte is still
            // found.
            pieces.push_back({0, false, text[i]});
            ++i;
        }
    }
    return pieces;
}

// Picks the shortest encoding by size, which matches the minimum that Decode demands: 0xE9 becomes
// C3 A9 again.
void Append(std::string& out, const Piece& piece) {
    if (!piece.valid) {
        out.push_back(piece.raw);
        return;
    }
    const char32_t cp = piece.codePoint;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0U | (cp >> 6U)));
        out.push_back(static_cast<char>(0x80U | (cp & 0x3FU)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0U | (cp >> 12U)));
        out.push_back(static_cast<char>(0x80U | ((cp >> 6U) & 0x3FU)));
        out.push_back(static_cast<char>(0x80U | (cp & 0x3FU)));
    } else {
        out.push_back(static_cast<char>(0xF0U | (cp >> 18U)));
        out.push_back(static_cast<char>(0x80U | ((cp >> 12U) & 0x3FU)));
        out.push_back(static_cast<char>(0x80U | ((cp >> 6U) & 0x3FU)));
        out.push_back(static_cast<char>(0x80U | (cp & 0x3FU)));
    }
}

bool KnowsUnicodeLetters(const std::locale& locale) {
    const auto& ctype = std::use_facet<std::ctype<wchar_t>>(locale);
    // é and its capital: a locale without Unicode tables maps neither.
    return ctype.toupper(L'\u00E9') == L'\u00C9' && ctype.tolower(L'\u0416') == L'\u0436';
}

std::locale ChooseLocale() {
    for (const char* name : {"", "C.UTF-8", "C.utf8"}) {
        try {
            std::locale candidate(name);
            // A locale that loads but does not know these letters is passed over like one that is
            // not installed.
            if (KnowsUnicodeLetters(candidate)) {
                return candidate;
            }
        } catch (const std::runtime_error&) {
            // Not installed on this machine; try the next one.
        }
    }
    engine::Log::Warning("LANGUAGE MANAGER: No Unicode casing rules; letter case covers ASCII");
    return std::locale::classic();
}

const std::ctype<wchar_t>& Rules() {
    // Chosen at the first use and kept for the rest of the run, so the warning appears at most
    // once. The static locale also keeps the returned facet alive.
    static const std::locale locale = ChooseLocale();
    return std::use_facet<std::ctype<wchar_t>>(locale);
}

Piece Upper(Piece piece) {
    if (piece.valid) {
        // The facet maps one character to one character, so a letter such as ß cannot grow into
        // two.
        piece.codePoint =
            static_cast<char32_t>(Rules().toupper(static_cast<wchar_t>(piece.codePoint)));
    }
    return piece;
}

Piece Lower(Piece piece) {
    if (piece.valid) {
        piece.codePoint =
            static_cast<char32_t>(Rules().tolower(static_cast<wchar_t>(piece.codePoint)));
    }
    return piece;
}

std::string MapEach(std::string_view text, Piece (*change)(Piece)) {
    std::string out;
    // Only a starting size: a changed letter may take a different number of bytes.
    out.reserve(text.size());
    for (const Piece& piece : Decode(text)) {
        Append(out, change(piece));
    }
    return out;
}

bool Is(std::ctype_base::mask mask, const Piece& piece) {
    return piece.valid && Rules().is(mask, static_cast<wchar_t>(piece.codePoint));
}

bool IsApostrophe(const Piece& piece) {
    return piece.valid && (piece.codePoint == U'\'' || piece.codePoint == U'\u2019');
}

// A raw byte never ends a word, because Is answers false for it.
bool EndsWord(const Piece& piece) {
    return Is(std::ctype_base::space | std::ctype_base::punct | std::ctype_base::cntrl, piece);
}

}  // namespace

std::string TextCasing::ToUpper(std::string_view text) {
    return MapEach(text, Upper);
}

std::string TextCasing::ToLower(std::string_view text) {
    return MapEach(text, Lower);
}

std::string TextCasing::ToTitle(std::string_view text) {
    const std::vector<Piece> pieces = Decode(text);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < pieces.size()) {
        // Only a letter starts a word, so leading digits are copied and the first letter after
        // them is raised: "3rd" becomes "3Rd".
        if (!Is(std::ctype_base::alpha, pieces[i])) {
            Append(out, pieces[i]);
            ++i;
            continue;
        }
        // The first letter counts too: "iPHONE" has a lower-case letter and becomes "Iphone",
        // while "NASA" has none and stays.
        bool hasLower = Is(std::ctype_base::lower, pieces[i]);
        Append(out, Upper(pieces[i]));
        const std::size_t rest = ++i;
        // An acronym is recognised by the whole word, so the rest is written only at its end.
        while (i < pieces.size() && (IsApostrophe(pieces[i]) || !EndsWord(pieces[i]))) {
            hasLower = hasLower || Is(std::ctype_base::lower, pieces[i]);
            ++i;
        }
        for (std::size_t k = rest; k < i; ++k) {
            Append(out, hasLower ? Lower(pieces[k]) : pieces[k]);
        }
    }
    return out;
}

std::string TextCasing::UpperFirst(std::string_view text) {
    const std::vector<Piece> pieces = Decode(text);
    std::string out;
    out.reserve(text.size());
    // Only the first piece is tried; if it is a quotation mark or a digit, the letter after it is
    // not raised.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Append(out, i == 0 ? Upper(pieces[i]) : pieces[i]);
    }
    return out;
}

std::string TextCasing::Apply(TextFormatting format, std::string_view text) {
    switch (format) {
        case TextFormatting::UpperCase:
            return ToUpper(text);
        case TextFormatting::LowerCase:
            return ToLower(text);
        case TextFormatting::TitleCase:
            return ToTitle(text);
        case TextFormatting::SentenceCase:
            return UpperFirst(text);
        // Leaves the switch for the plain copy below, as does a value that is not in the
        // enumeration.
        case TextFormatting::Unchanged:
            break;
    }
    return std::string(text);
}

}  // namespace Localization
