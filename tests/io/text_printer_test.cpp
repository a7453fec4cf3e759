// TextPrinter against the C library's snprintf in the "C" locale, the text it must reproduce.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "io/text_printer.h"

namespace {

using vestrimo::detail::TextPrinter;

std::string Printed(const char* format, std::initializer_list<TextPrinter::Value> values) {
    TextPrinter out;
    out.Print(format, values);
    return out.text;
}

float FromBits(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Random bit patterns reach every exponent, subnormals, infinities and NaNs of either sign;
// the listed values are exact ties and the edges of rounding.
TEST(TextPrinterTest, FixedPointMatchesPrintfForEveryKindOfFloat) {
    std::vector<float> values = {0.0f,     -0.0f,     0.0005f, 0.0015f, 2.0625f,  -2.0625f,
                                 0.9995f,  999.9995f, 1e10f,   3.4e38f, -3.4e38f, 1e-45f,
                                 INFINITY, -INFINITY, NAN,     -NAN,    0.1f,     16777217.0f};
    std::mt19937 rng(7);
    for (int i = 0; i < 200000; ++i) {
        values.push_back(FromBits(static_cast<std::uint32_t>(rng())));
    }
    for (float v : values) {
        char expected[400];
        std::snprintf(expected, sizeof expected, "%.3f", static_cast<double>(v));
        ASSERT_EQ(Printed("%.3f", {v}), expected) << "bits " << std::hex << [&] {
            std::uint32_t b;
            std::memcpy(&b, &v, sizeof b);
            return b;
        }();
    }
}

TEST(TextPrinterTest, IntegersAndTextBetweenConversions) {
    const int ints[] = {0, 1, -1, 42, INT_MAX, INT_MIN};
    for (int v : ints) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "<Index>%d</Index>\n", v);
        EXPECT_EQ(Printed("<Index>%d</Index>\n", {v}), expected);
    }
    EXPECT_EQ(Printed("<Spot>%.3f, %.1f - %d%.0f</Spot>\n", {45.0f, 0.25f, 7, 2.5f}),
              "<Spot>45.000, 0.2 - 72</Spot>\n");
}

}  // namespace
