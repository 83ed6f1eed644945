#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Decimal numbers in text, as files and scripts write them: an optional '-', digits with an
// optional '.', an optional exponent; no sign '+', no spaces, no "inf" or "nan", no hex. The
// same on every platform, whatever the standard library offers and whatever the C locale says.
class DecimalText final {
  public:
    DecimalText() = delete;

    // The value, or none for text that is not such a number or lies outside double's range.
    static std::optional<double> Parse(std::string_view text);
    // The shortest text that reads back as exactly this value; value must be finite.
    static std::string Shortest(float value);

    // The two ways of doing each, public so that both can be tested wherever the tests run:
    // the standard library's <charconv>, and the stream-based one for standard libraries that
    // lack its floating-point half.
    static bool HasCharconv();
    static std::optional<double> ParseWithCharconv(std::string_view text);
    static std::optional<double> ParseWithStream(std::string_view text);
    static std::string ShortestWithCharconv(float value);
    static std::string ShortestWithPrintf(float value);

    // Whether text has the shape described above.
    static bool IsDecimal(std::string_view text);
};

}  // namespace engine
