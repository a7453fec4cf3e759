// TextScanner: reads numbers out of text held in memory with scanf-style formats, accepting
// exactly what the C library's formatted input accepts in the "C" locale, whatever locale the
// process runs in. Knows blanks, plain characters, %d and %f; no widths, no other conversions.
#pragma once

#include <type_traits>

class TextScanner {
public:
    TextScanner(const char* text, const char* end);

    // Matches format against the text from where the previous scan stopped. A blank or line
    // end in the format matches any run of whitespace, including none; any other plain
    // character must match exactly; %d and %f skip whitespace, then store an int or a float
    // through the next of values. The scan stops at the first character that does not fit and
    // the values it has not come to keep what they held. Returns how many values it stored.
    int Scan(const char* format, void* const* values);

    template <typename... T>
    int Scan(const char* format, T*... values) {
        static_assert(((std::is_same_v<T, int> || std::is_same_v<T, float>)&&...));
        void* const targets[sizeof...(T) + 1] = {values...};
        return Scan(format, targets);
    }

    const char* Position() const { return pos; }

private:
    const char* pos;
    const char* end;

    void SkipSpace();
    int Get();
    void Unget(int c);
    bool ScanInt(int* value);
    bool ScanFloat(float* value);
};
