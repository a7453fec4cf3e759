// vestrimo-capture as a user runs it: bad options and unwritable places end it with status 2
// and a message; a short run writes PNGs and a GIF that decode to the frames it drew.
#include <gif_lib.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The tests run the capture program as a child process and judge it by its exit status, its
// messages and the files it leaves. RunCapture() starts it through the shell and collects both,
// while the fixture gives each test a temporary directory of its own. ReadPng() decodes the
// written frames into Image values, which then serve as the reference for the GIF's pixels.
struct Result {
    // Stays -1 when the program could not be started or did not exit normally, so it matches no
    // expected status.
    int status = -1;
    std::string output;  // stdout and stderr
};

Result RunCapture(const std::string& args) {
    Result r;
    // The shell splits the arguments, so quotes in them work: --out '' passes an empty value.
    const std::string command = std::string(VESTRIMO_CAPTURE) + " " + args + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return r;
    }
    char buf[512];
    // Reads to the end of the output before pclose(), so the child cannot stall on a full pipe;
    // longer lines arrive in pieces and are joined.
    while (std::fgets(buf, sizeof buf, pipe) != nullptr) {
        r.output += buf;
    }
    // pclose() gives a wait status, not the exit code: a program ended by a signal has no exit
    // code and counts as -1.
    const int wait = pclose(pipe);
    r.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    return r;
}

class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp() writes the chosen name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/vestrimo-capture-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(CaptureTest, BadOptionsAndUnwritablePlacesEndWithStatus2) {
    // An ordinary file, for the case where --out names something that exists but is no directory.
    std::FILE* file = std::fopen((dir / "file").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    struct Case {
        std::string args;
        std::string says;
    };
    // Covers zero, negative, trailing text, a number beyond 32 bits and a missing value, then
    // unknown options and unusable places. Directories cannot be created under /proc, even by
    // root.
    const Case cases[] = {
        {"--frames 0", "--frames needs a whole number"},
        {"--frames -3", "--frames needs a whole number"},
        {"--frames 12x", "--frames needs a whole number"},
        {"--frames 99999999999", "--frames needs a whole number"},
        {"--frames", "--frames needs a value"},
        {"--colour red", "unknown option '--colour'"},
        {"--out ''", "--out needs a non-empty value"},
        {"--out /proc/vestrimo-frames", "cannot create directory /proc/vestrimo-frames"},
        {"--out " + (dir / "file").string(), "is not a directory"},
        {"--gif " + (dir / "missing" / "x.gif").string(), "cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = RunCapture(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_THAT(r.output, ::testing::StartsWith("vestrimo-capture: "));
        EXPECT_THAT(r.output, ::testing::HasSubstr(c.says));
    }
    // The rejected --gif path must not have had its parent directory created.
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // top row first
    // Three bytes a pixel without row padding: at width 750, pixel (1, 2) starts at (2 * 750 + 1)
    // * 3 = 4503. The cast makes the product std::size_t.
    const unsigned char* At(int x, int y) const { return &rgb[(std::size_t(y) * width + x) * 3]; }
};

// A failure is recorded in the running test and an image still returned, so callers check its size
// before reading pixels.
Image ReadPng(const fs::path& path) {
    Image image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        ADD_FAILURE() << path << ": " << png.message;
        return image;
    }
    // Must come before PNG_IMAGE_SIZE, which depends on the format: 750 x 559 in RGB takes 1257750
    // bytes. libpng converts the file's pixels to it.
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means closely packed rows, top row first, as At() expects.
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
        ADD_FAILURE() << path << ": " << png.message;
    }
    return image;
}

TEST_F(CaptureTest, ShortRunWritesFramesThatDecode) {
    const fs::path out = dir / "out";  // made by the run
    const fs::path gifPath = dir / "run.gif";
    const Result r = RunCapture("--frames 3 --out " + out.string() + " --gif " + gifPath.string());
    ASSERT_EQ(r.status, 0) << r.output;

    // The host control at 96 DPI: 500 by 344 dialog units.
    std::vector<Image> frames;
    for (int n = 1; n <= 3; ++n) {
        // Frame numbers start at 1 and are padded to four digits, as in frame-0003.png.
        frames.push_back(ReadPng(out / ("frame-000" + std::to_string(n) + ".png")));
        EXPECT_EQ(frames.back().width, 750);
        EXPECT_EQ(frames.back().height, 559);
    }
    EXPECT_FALSE(fs::exists(out / "frame-0004.png"));
    ASSERT_EQ(frames[0].rgb.size(), 750u * 559 * 3);

    int error = 0;
    GifFileType* gif = DGifOpenFileName(gifPath.c_str(), &error);
    ASSERT_NE(gif, nullptr) << GifErrorString(error);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    EXPECT_EQ(gif->SWidth, 750);
    EXPECT_EQ(gif->SHeight, 559);
    ASSERT_EQ(gif->ImageCount, 3);
    for (int i = 0; i < gif->ImageCount; ++i) {
        SCOPED_TRACE("GIF frame " + std::to_string(i + 1));
        GraphicsControlBlock control{};
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
        EXPECT_EQ(control.DelayTime, 4);  // hundredths of a second
        // The frame's colours are exact: the GIF shows what the PNG holds.
        const SavedImage& image = gif->SavedImages[i];
        // A frame's own colour map takes precedence over the one shared by the whole GIF.
        const ColorMapObject* map =
            image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
        ASSERT_NE(map, nullptr);
        // Differences are counted and checked once per frame, since a check per pixel could report
        // 419250 failures.
        std::size_t differing = 0;
        for (int y = 0; y < 559; ++y) {
            for (int x = 0; x < 750; ++x) {
                // The raster holds palette indices, so colours are compared after the lookup.
                const GifColorType& c = map->Colors[image.RasterBits[y * 750 + x]];
                const unsigned char* p = frames[static_cast<std::size_t>(i)].At(x, y);
                differing += c.Red != p[0] || c.Green != p[1] || c.Blue != p[2];
            }
        }
        EXPECT_EQ(differing, 0u);
    }
    DGifCloseFile(gif, &error);
}

}  // namespace
