// The program's resources: the icon group as linked and as written to the .ico file, and the
// resource script and manifest made from the same data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/windows_api/resource_formats.h"
#include "res/resource.h"
#include "res/resource_script.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Holds the program's icon, resource script and manifest to values written out here. kFormats
// fixes the size and depth of each image by position, and the first test checks the linked icon
// group against it. The second test reads the .ico file byte by byte through Read16 and Read32 and
// compares it with the same linked group, so the file is tied to kFormats only by way of that
// group. The last test searches generated text for fragments.
struct Format {
    int size;
    int bitCount;
};

// The images of the icon group, in their order.
const Format kFormats[] = {{48, 4}, {32, 4},   {24, 4},  {16, 4},  {48, 8},  {32, 8}, {24, 8},
                           {16, 8}, {256, 32}, {48, 32}, {32, 32}, {24, 32}, {16, 32}};

TEST(ResourcesTest, IconGroupHoldsThirteenImagesOfTheProduct) {
    const IconGroup* icon = FindIconResource(IDR_APP_ICON);
    ASSERT_NE(icon, nullptr);
    // This must stop the test on a mismatch, since the loop uses the count to index kFormats,
    // which has thirteen entries.
    ASSERT_EQ(icon->imageCount, 13);
    for (int i = 0; i < icon->imageCount; ++i) {
        const IconImage& image = icon->images[i];
        SCOPED_TRACE(std::to_string(image.width) + " pixels at " + std::to_string(image.bitCount) +
                     " bits");
        EXPECT_EQ(image.width, kFormats[i].size);
        EXPECT_EQ(image.height, kFormats[i].size);
        EXPECT_EQ(image.bitCount, kFormats[i].bitCount);

        std::set<std::uint32_t> colors;
        std::set<std::uint32_t> alphas;
        for (int p = 0; p < image.width * image.height; ++p) {
            // The low 24 bits of a pixel are its colour and the top byte its alpha, so the two are
            // counted apart.
            colors.insert(image.pixels[p] & 0xFFFFFF);
            alphas.insert(image.pixels[p] >> 24);
        }
        if (image.bitCount < 32) {
            // A 4-bit image may use 16 colours and an 8-bit one 256; the colour stored under clear
            // pixels counts too.
            EXPECT_LE(colors.size(), 1u << image.bitCount);
            EXPECT_THAT(alphas, ::testing::IsSubsetOf({0u, 255u}));
        }
        // A tile with rounded corners: the corner is (mostly) clear, the middle is opaque.
        const int middle = image.width / 2 * image.width + image.width / 2;
        EXPECT_LT(image.pixels[0] >> 24, 128u);
        // At 48 pixels, middle is 24 * 48 + 24 = 1176, which is row 24, column 24.
        EXPECT_EQ(image.pixels[middle] >> 24, 255u);
    }
    EXPECT_EQ(FindIconResource(IDR_APP_ICON + 1), nullptr);
}

// Little-endian, without a bounds check: the caller must know that at + 3 is inside. The top byte
// is cast before the shift because it would otherwise be promoted to int, where 0x80 or more
// shifted by 24 does not fit.
std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}
unsigned Read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8;
}

TEST(ResourcesTest, IconFileHoldsTheSameImages) {
    std::ifstream in(VESTRIMO_ICON_FILE, std::ios::binary);
    ASSERT_TRUE(in) << VESTRIMO_ICON_FILE;
    // The empty braces make the end-of-stream iterator, so the whole file is read.
    const std::vector<std::uint8_t> ico{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GE(ico.size(), 6u);
    EXPECT_EQ(Read16(ico, 0), 0u);
    EXPECT_EQ(Read16(ico, 2), 1u) << "an icon, not a cursor";
    ASSERT_EQ(Read16(ico, 4), 13u);

    const IconGroup* icon = FindIconResource(IDR_APP_ICON);
    ASSERT_NE(icon, nullptr);
    for (std::size_t i = 0; i < 13; ++i) {
        const IconImage& image = icon->images[i];
        SCOPED_TRACE("entry " + std::to_string(i));
        // The 16-byte entries follow a 6-byte header, so entry 2 starts at byte 38.
        const std::size_t entry = 6 + 16 * i;
        // The width field is a single byte and cannot hold 256, which the format writes as 0.
        EXPECT_EQ(ico[entry], image.width >= 256 ? 0 : image.width);
        EXPECT_EQ(Read16(ico, entry + 6), static_cast<unsigned>(image.bitCount));
        const std::uint32_t size = Read32(ico, entry + 8);
        const std::uint32_t offset = Read32(ico, entry + 12);
        // Offset is widened before the addition, so that where size_t has 64 bits two large 32-bit
        // values cannot wrap round and pass.
        ASSERT_LE(std::size_t{offset} + size, ico.size());
        if (image.width >= 256) {
            EXPECT_EQ(Read32(ico, offset), 0x474E5089u) << "stored as PNG";
            continue;
        }
        // A bitmap of doubled height (colours, then mask), rows from the bottom.
        EXPECT_EQ(Read32(ico, offset + 4), static_cast<std::uint32_t>(image.width));
        EXPECT_EQ(Read32(ico, offset + 8), static_cast<std::uint32_t>(2 * image.height));
        EXPECT_EQ(Read16(ico, offset + 14), static_cast<unsigned>(image.bitCount));
        if (image.bitCount == 32) {
            // The pixels follow the 40-byte bitmap header directly, as a 32-bit image has no
            // colour table here.
            const std::size_t pixels = offset + 40;
            const int row = image.height - 1;  // the top row, stored last
            for (int x = 0; x < image.width; ++x) {
                // For a 48-pixel image the top row starts 47 * 48 * 4 = 9024 bytes after the first
                // pixel.
                const std::size_t at = pixels + (std::size_t{0} + row * image.width + x) * 4;
                // Blue, green, red, alpha in memory: the little-endian ARGB word.
                ASSERT_EQ(Read32(ico, at), image.pixels[x]) << "top row, x " << x;
            }
        }
    }
}

TEST(ResourcesTest, ResourceScriptStatesTheLinkedResources) {
    const std::string rc = ResourceScript("vestrimo.ico", "Vestrimo.exe.manifest");
    const char* lines[] = {
        "IDR_APP_ICON ICON \"vestrimo.ico\"\n",
        "IDD_MAIN_DIALOG DIALOGEX 0, 0, 751, 358\n",
        "STYLE DS_SETFONT | DS_FIXEDSYS | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | "
        "WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX\n",
        "EXSTYLE WS_EX_APPWINDOW\n",
        "CAPTION \"Vestrimo\"\n",
        "FONT 8, \"MS Shell Dlg\", 0, 0, 0x1\n",
        "CONTROL \"\", IDC_RENDER_HOST, \"Static\", SS_BLACKFRAME | WS_CHILD | WS_VISIBLE, 7, 7, "
        "500, 344\n",
        " FILEVERSION 1,0,0,1\n",
        " PRODUCTVERSION 1,0,0,1\n",
        " FILEFLAGSMASK 0x3fL\n",
        " FILEFLAGS 0x1L\n",
        " FILEOS 0x40004L\n",
        " FILETYPE 0x1L\n",
        "BLOCK \"040904B0\"\n",
        "VALUE \"FileVersion\", \"1.0.0.1\"\n",
        "VALUE \"OriginalFilename\", \"Vestrimo.exe\"\n",
        "VALUE \"Translation\", 0x409, 1200\n",
        "1 24 \"Vestrimo.exe.manifest\"\n",
    };
    // Each fragment is looked for on its own, so neither their order nor what stands between them
    // is checked, and one run reports all that are absent.
    for (const char* line : lines) {
        EXPECT_THAT(rc, HasSubstr(line));
    }

    const std::string manifest = ManifestXml();
    EXPECT_THAT(manifest, HasSubstr("level=\"asInvoker\" uiAccess=\"false\""));
    EXPECT_THAT(manifest, HasSubstr(">true</dpiAware>"));
    EXPECT_THAT(manifest, Not(HasSubstr("dependency")));
}

}  // namespace
