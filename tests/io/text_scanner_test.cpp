// TextScanner against the C library's fscanf in the "C" locale: the same values stored, the
// same count, and the scan stopping at the same character, for hand-picked and random text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "io/platform_file.h"
#include "io/text_scanner.h"

namespace {

using vestrimo::detail::CloseFile;
using vestrimo::detail::OpenForReading;
using vestrimo::detail::TextScanner;

struct Outcome {
    int stored = 0;
    long position = 0;
    float f[2] = {-7.0f, -7.0f};
    int d = -7;

    bool operator==(const Outcome& o) const {
        return stored == o.stored && position == o.position && d == o.d &&
               std::memcmp(f, o.f, sizeof f) == 0;
    }
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "stored " << o.stored << ", stopped at " << o.position << ", f " << o.f[0] << " "
               << o.f[1] << ", d " << o.d;
}

// The formats use the conversions in the order float, int, float.
const char* const FORMATS[] = {"%f", "%d", "<T> %d </T>\n", "%f, %d - %f</T>\n"};

Outcome Library(const std::string& text, const char* format) {
    Outcome o;
    std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    int r;
    if (std::strcmp(format, "%f") == 0) {
        r = std::fscanf(f, format, &o.f[0]);
    } else if (std::strchr(format, 'f') == nullptr) {
        r = std::fscanf(f, format, &o.d);
    } else {
        r = std::fscanf(f, format, &o.f[0], &o.d, &o.f[1]);
    }
    o.stored = r < 0 ? 0 : r;
    o.position = std::ftell(f);
    std::fclose(f);
    return o;
}

void ScanInto(TextScanner& in, const char* format, Outcome& o) {
    if (std::strcmp(format, "%f") == 0) {
        o.stored = in.Scan(format, &o.f[0]);
    } else if (std::strchr(format, 'f') == nullptr) {
        o.stored = in.Scan(format, &o.d);
    } else {
        o.stored = in.Scan(format, &o.f[0], &o.d, &o.f[1]);
    }
}

Outcome Ours(const std::string& text, const char* format) {
    Outcome o;
    TextScanner in(text.data(), text.data() + text.size());
    ScanInto(in, format, o);
    o.position = in.Position() - text.data();
    return o;
}

void ExpectSameAsLibrary(const std::string& text) {
    for (const char* format : FORMATS) {
        EXPECT_EQ(Ours(text, format), Library(text, format))
            << "text \"" << text << "\", format \"" << format << "\"";
    }
}

TEST(TextScannerTest, StopsWhereTheLibraryStopsOnHandPickedText) {
    const char* texts[] = {
        // numbers and where they end
        "1.2.3",
        "1e5.3",
        "1e+",
        "1e+x",
        "1E-5",
        "1ee",
        ".e5",
        "..",
        "+.",
        "-.5",
        "1.e3",
        "-0",
        "00x1",
        "+x",
        "-",
        "+",
        "1e99",
        "1e-50",
        "-1e-46",
        "1e-45",
        "3.4028235e38",
        "340282356779733661637539395458142568448",
        "0.000000000000000000000000000000000000000001",
        // hexadecimal, infinities, NaNs
        "0x",
        "0x.p",
        "0xp3",
        "0x.5p1z",
        "0x1P3",
        "0x1e3",
        "0X1.8p1",
        "-0x1p-149",
        "0x1p128",
        "nan",
        "-nan",
        "NaN(12)",
        "nanx",
        "nax",
        "n",
        "inf",
        "-INF",
        "infx",
        "infinity",
        "Infinityx",
        "infinx",
        "infin",
        "i",
        // integers past 32 and 64 bits
        "4294967295",
        "-4294967296",
        "12345678901",
        "1000000000000000000",
        "-1000000000000000005",
        "9223372036854775807",
        "9223372036854775808",
        "-9223372036854775808",
        "-9223372036854775809",
        "99999999999999999999999",
        "+7",
        "007",
        // the literal parts of formats
        "<T>5</T>",
        "<T>  5\n</T>  \r\n",
        "<T>5 </T>",
        "<T> 5</T>x",
        " <T>5</T>",
        "<T>",
        "<t>5</T>",
        "1, 2 - 3</T>",
        "1 , 2 - 3</T>",
        "1,2-3</T>",
        "1,\n2\n-\n3</T>",
        "1, 2 - -3</T>",
        "1, 2 -3</T>",
        "1, 2 - 3</T",
        "1, 2 - 3</T>\r\n\t x",
        "\t\v\f\r\n 1.5",
    };
    for (const char* text : texts) {
        ExpectSameAsLibrary(text);
    }
    ExpectSameAsLibrary(std::string("1.5\0, 2", 7));
    ExpectSameAsLibrary(std::string(500, '1') + "e-480");
}

// However many digits a number has, the value is the library's: the digits past those a float
// can tell apart still decide a rounding tie, and zeros before the first digit move the point.
TEST(TextScannerTest, LongNumbersConvertAsTheLibraryConvertsThem) {
    const std::string zeros(5000, '0');
    const std::string ones(5000, '1');
    const std::string texts[] = {
        // 2^-24 + 2^-48 written out in full, then cut: a tie broken only by late digits
        "1.0000000596046447753906250" + zeros + "1",
        "1.0000000596046447753906250" + zeros,
        "-1.0000000596046447753906250" + zeros + "1e0",
        "0." + zeros + "1e5000",
        "0." + zeros + "1e4990",
        "0." + zeros + "1",
        zeros + "3.5",
        ones,
        ones + "e-4970",
        ones + "." + ones + "e-5000",
        "1e" + zeros + "38",
        "1e-" + ones,
        "1e+" + ones,
        "0x" + zeros + "1p-3",
        "0x1.000001" + zeros + "1p0",
        "0x1.000001" + zeros + "p0",
        "0x." + zeros + "1p20000",
        "0x" + ones + "p-20000",
    };
    for (const std::string& text : texts) {
        ExpectSameAsLibrary(text);
    }
}

// Read from a file, the scans take the same values as from the same text in memory, however
// the pieces the file is read in cut the numbers and tags.
TEST(TextScannerTest, ReadingAFileGivesWhatTheTextInMemoryGives) {
    std::mt19937 rng(9);
    const char* const pieces[] = {"1.25e1", "-3.5", "0x1.8p1", "   ", "\n", "\r\n", "7", "12345"};
    std::string text;
    while (text.size() < 300000) {
        text += "<T>";
        for (int i = 0; i < 3; ++i) {
            text += pieces[rng() % 8];
        }
        text += std::string(rng() % 40, '0') + std::to_string(rng() % 1000) + " </T>\n" +
                std::to_string(rng()) + "." + std::to_string(rng()) + ", " +
                std::to_string(rng() % 100) + " - " + std::string(rng() % 30, '1') + "</T>\n";
    }
    const std::string name = testing::TempDir() + "vestrimo-scanner-" + std::to_string(getpid());
    {
        std::FILE* f = std::fopen(name.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    const int fd = OpenForReading(name.c_str());
    ASSERT_GE(fd, 0);
    TextScanner fromFile(fd);
    TextScanner fromMemory(text.data(), text.data() + text.size());
    int scans = 0;
    for (; fromMemory.Position() != text.data() + text.size(); ++scans) {
        Outcome a;
        Outcome b;
        const char* format = FORMATS[scans % 4];
        ScanInto(fromMemory, format, a);
        ScanInto(fromFile, format, b);
        ASSERT_EQ(a, b) << "scan " << scans;
        if (a.stored == 0) {
            // Past what no format takes: both skip the same character.
            const char skip[2] = {*fromMemory.Position(), '\0'};
            fromMemory.Scan(skip);
            fromFile.Scan(skip);
        }
    }
    EXPECT_FALSE(fromFile.ReadFailed());
    CloseFile(fd);
    std::remove(name.c_str());
    EXPECT_GT(scans, 1000);
}

TEST(TextScannerTest, StopsWhereTheLibraryStopsOnRandomText) {
    const char letters[] = "  \t\n\r\v+-..0123456789012345eEpPxXaAnNiIfFtTyY,,<>/T\0";
    const std::string alphabet(letters, sizeof letters - 1);
    std::mt19937 rng(5);
    for (int i = 0; i < 30000; ++i) {
        std::string text(1 + rng() % 14, ' ');
        for (char& c : text) {
            c = alphabet[rng() % alphabet.size()];
        }
        ExpectSameAsLibrary(text);
        if (HasFailure()) {
            return;
        }
    }
}

}  // namespace
