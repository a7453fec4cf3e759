// TextPrinter: fixed-point and integer formatting without the locale's decimal separator.
#include "io/text_printer.h"

#include <charconv>

#include "io/number_text.h"

namespace vestrimo::detail {

namespace {

const int MAX_PRECISION = 300;

}  // namespace

void TextPrinter::Print(const char* format, std::initializer_list<Value> values) {
    const Value* next = values.begin();
    char number[400];  // a float's 39 integer digits, sign, point and MAX_PRECISION digits
    for (const char* f = format; *f != '\0'; ++f) {
        if (*f != '%') {
            text.push_back(*f);
            continue;
        }
        ++f;
        int precision = -1;
        if (*f == '.') {
            precision = 0;
            for (++f; *f >= '0' && *f <= '9'; ++f) {
                precision = precision < MAX_PRECISION ? precision * 10 + (*f - '0') : precision;
            }
            precision = precision < MAX_PRECISION ? precision : MAX_PRECISION;
        }
        const Value& v = *next++;
        char* end = nullptr;
        if (*f == 'f') {
            // Through double, as printf receives a float; the printed digits are exact either way.
            end = FormatFixed(number, number + sizeof number, static_cast<double>(v.f),
                              precision < 0 ? 6 : precision);
        } else {
            end = std::to_chars(number, number + sizeof number, v.i).ptr;
        }
        text.append(number, end);
    }
}

}  // namespace vestrimo::detail
