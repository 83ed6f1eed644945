/*
 * Converts between text and numbers by one of two routes, <charconv> where the library has its
 * floating-point half, else streams and printf. Parse checks the shape with IsDecimal before
 * either parser sees the text, because stream extraction alone would skip leading spaces and
 * accept a '+'.
 */
#include "engine/DecimalText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips a run of digits from at; how many there were.
std::size_t Digits(std::string_view text, std::size_t& at) {
    const std::size_t from = at;
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at - from;
}

}  // namespace

bool DecimalText::IsDecimal(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') {
        ++at;
    }
    // Counts digits on both sides of the point together, so ".5" and "5." pass while "-." has none
    // and fails.
    std::size_t mantissa = Digits(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        mantissa += Digits(text, at);
    }
    if (mantissa == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
            ++at;
        }
        // An exponent mark needs at least one digit after it: "1e5" passes, "1e" and "1e-" do not.
        if (Digits(text, at) == 0) {
            return false;
        }
    }
    return at == text.size();
}

bool DecimalText::HasCharconv() {
#if defined(__cpp_lib_to_chars)
    return true;
#else
    return false;
#endif
}

std::optional<double> DecimalText::ParseWithCharconv([[maybe_unused]] std::string_view text) {
#if defined(__cpp_lib_to_chars)
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Text must be used up to its end: "1.5x" stops at the x and gives none, as does "1e999",
    // which is out of range.
    if (error != std::errc{} || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
#else
    return std::nullopt;
#endif
}

std::optional<double> DecimalText::ParseWithStream(std::string_view text) {
    std::istringstream stream{std::string(text)};
    stream.imbue(std::locale::classic());
    double value = 0.0;
    // Reading up to the end sets eofbit, and peek on such a stream sets failbit, so fail() has to
    // be asked before peek.
    stream >> value;
    // A value past double's range sets failbit; only the whole text counts.
    if (stream.fail() || stream.peek() != std::char_traits<char>::eof() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> DecimalText::Parse(std::string_view text) {
    if (!IsDecimal(text)) {
        return std::nullopt;
    }
    return HasCharconv() ? ParseWithCharconv(text) : ParseWithStream(text);
}

std::string DecimalText::ShortestWithCharconv([[maybe_unused]] float value) {
#if defined(__cpp_lib_to_chars)
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error == std::errc{}) {
        return {buffer.data(), end};
    }
#endif
    // Reached when to_chars reports an error, and the only path when the library lacks it.
    return ShortestWithPrintf(value);
}

std::string DecimalText::ShortestWithPrintf(float value) {
    // Nine significant digits always read back as the same float; fewer often do.
    constexpr int kMostDigits = 9;
    std::array<char, 32> buffer{};
    for (int digits = 1; digits <= kMostDigits; ++digits) {
        // Tries one digit more each time until the text reads back equal: 0.1F stops at one digit
        // with "0.1", while 1.0F / 3 needs eight, "0.33333334". Widening to double loses nothing.
        std::snprintf(buffer.data(), buffer.size(), "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer.data(), nullptr) == value) {
            break;
        }
    }
    return buffer.data();
}

std::string DecimalText::Shortest(float value) {
    return HasCharconv() ? ShortestWithCharconv(value) : ShortestWithPrintf(value);
}

}  // namespace engine
