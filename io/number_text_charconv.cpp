// The scene file's floating-point conversions through <charconv>, which ignores the locale.
#include <charconv>
#include <system_error>

#include "io/number_text.h"

namespace vestrimo::detail {

char* FormatFixed(char* first, char* last, double v, int precision) {
    return std::to_chars(first, last, v, std::chars_format::fixed, precision).ptr;
}

bool ParseFloat(const char* first, const char* last, bool hex, float* v) {
    const std::chars_format format = hex ? std::chars_format::hex : std::chars_format::general;
    float result = 0.0f;
    if (std::from_chars(first, last, result, format).ec != std::errc()) {
        return false;
    }
    *v = result;
    return true;
}

}  // namespace vestrimo::detail
