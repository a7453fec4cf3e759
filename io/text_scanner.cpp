// TextScanner: the C library's formatted input rules, applied to text in memory or read from
// a file as the scans go. Where the library reads a character and cannot use it, it puts back
// only that one character: a sign or a partly matched "nan"/"inf" before it stays consumed.
// So does this. Numbers are converted from their significant digits, so however long a
// number's text runs, it takes a fixed amount of memory.
#include "io/text_scanner.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>
#include <system_error>

#include "io/number_text.h"
#include "io/platform_file.h"

namespace vestrimo::detail {

namespace {

const int END = -1;
const std::size_t READ_CHUNK = 1 << 15;

// Digits past these many significant ones cannot change the nearest float (its halfway points
// have fewer), beyond whether any of them is non-zero.
const int MAX_DECIMAL_DIGITS = 200;
const int MAX_HEX_DIGITS = 40;
// Exponents past these give infinity or zero whatever the digits.
const long long EXPONENT_LIMIT = 1000000000;
const long long SCALE_LIMIT = 100000;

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

long long Clamp(long long v, long long limit) {
    return v > limit ? limit : (v < -limit ? -limit : v);
}

// The number a scan gathers, kept as its significant digits and a scale: the value is
// 0.<digits> times the base (10, or 16 for hexadecimal) to the power pointShift, times 10
// or 2 to the power of the exponent.
class Number {
public:
    explicit Number(bool hexadecimal)
        : hex(hexadecimal),
          count(0),
          sticky(false),
          afterPoint(false),
          pointShift(0),
          exponent(0),
          exponentNegative(false),
          exponentDigits(false) {}

    void Digit(int c) {
        const int limit = hex ? MAX_HEX_DIGITS : MAX_DECIMAL_DIGITS;
        if (count == 0 && c == '0') {
            // A zero before the first significant digit only moves the point.
            pointShift -= afterPoint ? 1 : 0;
            return;
        }
        if (count < limit) {
            digits[count++] = static_cast<char>(c);
        } else if (c != '0') {
            sticky = true;
        }
        pointShift += afterPoint ? 0 : 1;
    }
    void Point() { afterPoint = true; }
    void ExponentSign(int c) { exponentNegative = c == '-'; }
    void ExponentDigit(int c) {
        exponentDigits = true;
        exponent = exponent * 10 + (c - '0');
        exponent = exponent > EXPONENT_LIMIT ? EXPONENT_LIMIT : exponent;
    }

    // The nearest float, as the C library's conversion makes it; infinity and zero where
    // the value lies beyond a float's range.
    float Value(bool negative) const {
        float v = 0.0f;
        if (count != 0) {
            // An exponent without digits ("1e+") is not part of the number.
            const long long e = exponentDigits ? (exponentNegative ? -exponent : exponent) : 0;
            const long long scale = Clamp(hex ? 4 * pointShift + e : pointShift + e, SCALE_LIMIT);
            char text[MAX_DECIMAL_DIGITS + 32];
            char* p = text;
            *p++ = '0';
            *p++ = '.';
            for (int i = 0; i < count; ++i) {
                *p++ = digits[i];
            }
            if (sticky) {
                *p++ = '1';
            }
            *p++ = hex ? 'p' : 'e';
            p = std::to_chars(p, text + sizeof text, scale).ptr;
            if (!ParseFloat(text, p, hex, &v)) {
                // Out of range: the first digit is not zero, so the scale says which way.
                v = scale > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
            }
        }
        return negative ? -v : v;
    }

private:
    bool hex;
    char digits[MAX_DECIMAL_DIGITS];
    int count;
    bool sticky;  // a non-zero digit beyond those kept
    bool afterPoint;
    long long pointShift;
    long long exponent;
    bool exponentNegative;
    bool exponentDigits;
};

}  // namespace

TextScanner::TextScanner(const char* text, const char* textEnd)
    : pos(text), end(textEnd), fd(-1), buffer(nullptr), readFailed(false) {}

// Without memory for the buffer the file cannot be read, which the caller hears as a failed
// read.
TextScanner::TextScanner(int descriptor)
    : pos(nullptr),
      end(nullptr),
      fd(descriptor),
      buffer(new (std::nothrow) char[READ_CHUNK]),
      readFailed(buffer == nullptr) {}

TextScanner::~TextScanner() {
    delete[] buffer;
}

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
            const int c = Get();
            if (c != static_cast<unsigned char>(*f)) {
                Unget(c);
                return stored;
            }
        }
    }
    if (skipSpace) {
        SkipSpace();
    }
    return stored;
}

// The next character from the file, reading the next piece of it when the last is used up.
// The character before stays where Unget can take it back to.
int TextScanner::Refill() {
    if (fd < 0 || readFailed) {
        return END;
    }
    const long n = ReadSome(fd, buffer, READ_CHUNK);
    if (n <= 0) {
        readFailed = n < 0;
        // Stay at the end, so that Unget of END finds nothing to take back.
        return END;
    }
    pos = buffer;
    end = buffer + n;
    return static_cast<unsigned char>(*pos++);
}

void TextScanner::Unget(int c) {
    if (c != END) {
        --pos;
    }
}

void TextScanner::SkipSpace() {
    int c = Get();
    while (c != END && IsSpace(c)) {
        c = Get();
    }
    Unget(c);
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

// Takes the characters the library would take for a number and converts them.
bool TextScanner::ScanFloat(float* value) {
    int c = Get();
    if (c == END) {
        return false;
    }
    bool negative = false;
    if (c == '-' || c == '+') {
        negative = c == '-';
        c = Get();
        if (c == END) {
            return false;
        }
    }

    if (Lower(c) == 'n' || Lower(c) == 'i') {
        const bool nan = Lower(c) == 'n';
        const char* word = nan ? "nan" : "infinity";
        for (int i = 1; i < 3; ++i) {
            c = Get();
            if (c == END || Lower(c) != word[i]) {
                return false;
            }
        }
        if (!nan) {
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
        const float v =
            nan ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
        *value = negative ? -v : v;
        return true;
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
    Number number(hex);
    if (gotDigit) {
        number.Digit('0');
    }
    int last = 0;
    while (c != END) {
        if (IsDigit(c) || (hex && !gotExponent && IsHexDigit(c))) {
            gotDigit = true;
            if (gotExponent) {
                number.ExponentDigit(c);
            } else {
                number.Digit(c);
            }
        } else if (gotExponent && Lower(last) == exponentChar && (c == '-' || c == '+')) {
            number.ExponentSign(c);
        } else if (gotDigit && !gotExponent && Lower(c) == exponentChar) {
            gotExponent = true;
            gotDot = true;
        } else if (!gotDot && c == '.') {
            gotDot = true;
            number.Point();
        } else {
            Unget(c);
            break;
        }
        last = c;
        c = Get();
    }

    // Nothing after the sign or after "0x", or a lone decimal point: no number at all. A
    // hexadecimal point without digits ("0x.") reads as the zero before the x.
    if (!gotDigit && !(hex && gotDot)) {
        return false;
    }
    *value = number.Value(negative);
    return true;
}

}  // namespace vestrimo::detail
