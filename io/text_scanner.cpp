// TextScanner: the C library's formatted input rules, applied to text in memory.
// Where the library reads a character and cannot use it, it puts back only that one
// character: a sign or a partly matched "nan"/"inf" before it stays consumed. So does this.
#include "io/text_scanner.h"

#include <locale.h>
#include <stdlib.h>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace {

const int END = -1;

// The "C" locale's classes, independent of the process's locale.
bool IsSpace(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

bool IsHexDigit(int c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int Lower(int c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

// The float that the C library makes of the characters the scan gathered, which may end in
// something that is not part of a number ("1e+", "0x."). False when no number starts there.
bool ConvertFloat(const char* first, const char* last, float* value) {
    const char* digits = first;
    bool negative = false;
    if (*digits == '+' || *digits == '-') {
        negative = *digits == '-';
        ++digits;
    }
    float v = 0.0f;
    const std::from_chars_result r = std::from_chars(digits, last, v);
    if (r.ec == std::errc() && r.ptr == last && r.ptr != digits) {
        *value = negative ? -v : v;
        return true;
    }
    // Hexadecimal, out of range, or only a prefix is a number: the C library's own conversion.
    const std::string token(first, last);
    char* stop = nullptr;
    const float converted = strtof_l(token.c_str(), &stop, CLocale());
    if (stop == token.c_str()) {
        return false;
    }
    *value = converted;
    return true;
}

}  // namespace

TextScanner::TextScanner(const char* text, const char* textEnd) : pos(text), end(textEnd) {}

int TextScanner::Scan(const char* format, void* const* values) {
    int stored = 0;
    bool skipSpace = false;
    for (const char* f = format; *f != '\0'; ++f) {
        if (*f == '%') {
            ++f;
            SkipSpace();
            skipSpace = false;
            const bool ok = *f == 'd' ? ScanInt(static_cast<int*>(values[stored]))
                                      : ScanFloat(static_cast<float*>(values[stored]));
            if (!ok) {
                return stored;
            }
            ++stored;
        } else if (IsSpace(static_cast<unsigned char>(*f))) {
            skipSpace = true;
        } else {
            if (skipSpace) {
                SkipSpace();
                skipSpace = false;
            }
            if (pos == end || *pos != *f) {
                return stored;
            }
            ++pos;
        }
    }
    if (skipSpace) {
        SkipSpace();
    }
    return stored;
}

void TextScanner::SkipSpace() {
    while (pos != end && IsSpace(static_cast<unsigned char>(*pos))) {
        ++pos;
    }
}

int TextScanner::Get() {
    return pos == end ? END : static_cast<unsigned char>(*pos++);
}

void TextScanner::Unget(int c) {
    if (c != END) {
        --pos;
    }
}

// An optionally signed decimal integer. Like the library, the value goes through a 64-bit
// long that saturates, and keeps its low 32 bits.
bool TextScanner::ScanInt(int* value) {
    int c = Get();
    if (c == END) {
        return false;
    }
    bool negative = false;
    if (c == '-' || c == '+') {
        negative = c == '-';
        c = Get();
    }
    // Magnitudes stop growing at 2^63, past which the long saturates either way.
    const unsigned long long LIMIT = 1ull << 63;
    unsigned long long magnitude = 0;
    bool digits = false;
    while (IsDigit(c)) {
        digits = true;
        const unsigned d = static_cast<unsigned>(c - '0');
        magnitude = magnitude > (LIMIT - d) / 10 ? LIMIT : magnitude * 10 + d;
        c = Get();
    }
    Unget(c);
    if (!digits) {
        return false;
    }
    long long wide;
    if (magnitude >= LIMIT) {
        wide = negative ? std::numeric_limits<long long>::min()
                        : std::numeric_limits<long long>::max();
    } else {
        wide = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    }
    *value = static_cast<int>(wide);
    return true;
}

// Gathers the characters the library would take for a number, then converts them.
bool TextScanner::ScanFloat(float* value) {
    const char* start = pos;
    int c = Get();
    if (c == END) {
        return false;
    }
    bool sign = false;
    if (c == '-' || c == '+') {
        sign = true;
        c = Get();
        if (c == END) {
            return false;
        }
    }

    if (Lower(c) == 'n' || Lower(c) == 'i') {
        const char* word = Lower(c) == 'n' ? "nan" : "infinity";
        for (int i = 1; i < 3; ++i) {
            c = Get();
            if (c == END || Lower(c) != word[i]) {
                return false;
            }
        }
        if (word[0] == 'i') {
            c = Get();
            if (Lower(c) == 'i') {
                for (int i = 4; i < 8; ++i) {
                    c = Get();
                    if (c == END || Lower(c) != word[i]) {
                        return false;
                    }
                }
            } else {
                Unget(c);
            }
        }
        return ConvertFloat(start, pos, value);
    }

    bool hex = false;
    bool gotDigit = false;
    bool gotDot = false;
    bool gotExponent = false;
    int exponentChar = 'e';
    if (c == '0') {
        c = Get();
        if (Lower(c) == 'x') {
            hex = true;
            exponentChar = 'p';
            c = Get();
        } else {
            gotDigit = true;
        }
    }
    int last = 0;
    while (c != END) {
        if (IsDigit(c) || (hex && !gotExponent && IsHexDigit(c))) {
            gotDigit = true;
        } else if (gotExponent && Lower(last) == exponentChar && (c == '-' || c == '+')) {
            // the exponent's sign
        } else if (gotDigit && !gotExponent && Lower(c) == exponentChar) {
            gotExponent = true;
            gotDot = true;
        } else if (!gotDot && c == '.') {
            gotDot = true;
        } else {
            Unget(c);
            break;
        }
        last = c;
        c = Get();
    }

    // Nothing after the sign, or nothing after "0x": no number at all.
    const long gathered = pos - start;
    const long prefix = (sign ? 1 : 0) + (hex ? 2 : 0);
    if (gathered == prefix) {
        return false;
    }
    return ConvertFloat(start, pos, value);
}
