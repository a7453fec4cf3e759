// TextScanner: reads numbers out of text with scanf-style formats, accepting exactly what the
// C library's formatted input accepts in the "C" locale, whatever locale the process runs in.
// Knows blanks, plain characters, %d and %f; no widths, no other conversions. Reads a file
// only as far as the scans go, through a small buffer, so an endless file costs no more.
#pragma once

#include <type_traits>

namespace vestrimo::detail {

class TextScanner {
public:
    // Scans text held in memory.
    TextScanner(const char* text, const char* end);
    // Scans an open file descriptor, reading it as the scans need it. The caller closes it.
    explicit TextScanner(int descriptor);
    ~TextScanner();
    TextScanner(const TextScanner&) = delete;
    TextScanner& operator=(const TextScanner&) = delete;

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

    // Where the next scan starts, for text in memory.
    const char* Position() const { return pos; }
    // True once reading the file has failed; the text then ends there.
    bool ReadFailed() const { return readFailed; }

private:
    const char* pos;
    const char* end;
    int fd;        // -1 for text in memory
    char* buffer;  // what was last read from fd
    bool readFailed;

    int Get() { return pos != end ? static_cast<unsigned char>(*pos++) : Refill(); }
    // Takes back the character the last Get returned; nothing after the end of the text.
    void Unget(int c);
    int Refill();
    void SkipSpace();
    bool ScanInt(int* value);
    bool ScanFloat(float* value);
};

}  // namespace vestrimo::detail
