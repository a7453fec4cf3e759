// TextPrinter: appends printf-style formatted text to a buffer, as the C library's formatted
// output writes it in the "C" locale, whatever locale the process runs in: a full stop for
// the decimal point. Knows plain characters, %d and %.Nf; no widths, flags or other conversions.
#pragma once

#include <initializer_list>
#include <string>

namespace vestrimo::detail {

class TextPrinter {
public:
    // An int for %d or a float for %.Nf.
    class Value {
    public:
        Value(int v) : isFloat(false), i(v), f(0.0f) {}
        Value(float v) : isFloat(true), i(0), f(v) {}

        bool isFloat;
        int i;
        float f;
    };

    std::string text;

    // Appends format with each conversion replaced by the next of values: %d a decimal
    // integer, %.Nf a float in fixed-point notation with N digits after the point, rounded.
    void Print(const char* format, std::initializer_list<Value> values);
};

}  // namespace vestrimo::detail
