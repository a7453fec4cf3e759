// The floating-point conversions of the scene file's text, always in the "C" locale's form
// (a full stop for the decimal point) and exact. One file per C++ library supplies them:
// number_text_charconv.cpp with <charconv>, number_text_c_locale.cpp with the C library's
// conversions where that library has no other locale (Emscripten's). CMake picks one.
#pragma once

namespace vestrimo::detail {

// Writes v in fixed-point notation with `precision` digits after the point, rounded, as
// printf's %.Nf does, into [first, last); returns the end of the text. The room must suffice.
char* FormatFixed(char* first, char* last, double v, int precision);

// The float nearest to the number that the whole of [first, last) spells: decimal with an
// optional exponent ("0.15e2"), or with `hex` hexadecimal digits without a prefix and a binary
// exponent ("0.8p1"). False, leaving *v alone, where the number lies beyond a float's range
// (so far out that it would round to infinity or to zero).
bool ParseFloat(const char* first, const char* last, bool hex, float* v);

}  // namespace vestrimo::detail
