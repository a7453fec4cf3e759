// The scene file's floating-point conversions through the C library, for a C library whose
// only locale is "C" (Emscripten's), so that printf and strtof write and read a full stop
// whatever the program does; its C++ library has no floating-point <charconv>.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "io/number_text.h"

namespace vestrimo::detail {

char* FormatFixed(char* first, char* last, double v, int precision) {
    const int written =
        std::snprintf(first, static_cast<std::size_t>(last - first), "%.*f", precision, v);
    return written < 0 ? first : first + std::min<long>(written, last - first - 1);
}

bool ParseFloat(const char* first, const char* last, bool hex, float* v) {
    // strtof wants a terminated string and the "0x" of a hexadecimal number.
    std::string text = hex ? "0x" : "";
    text.append(first, last);
    errno = 0;
    char* end = nullptr;
    const float result = std::strtof(text.c_str(), &end);
    // As <charconv> does: a result rounded to zero or infinity is out of range, a subnormal
    // one is not.
    if (errno == ERANGE && (result == 0.0f || std::isinf(result))) {
        return false;
    }
    *v = result;
    return end == text.c_str() + text.size();
}

}  // namespace vestrimo::detail
