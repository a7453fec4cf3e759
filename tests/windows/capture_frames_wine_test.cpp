// vestrimo-capture.exe under Wine draws the same frames as the Linux build: frames 1, 2, 3, 46
// and 91 of its PNG output against the engine's frames of the same number, rendered here over
// the headless backend at the size Wine gave the host control. Both are Mesa's llvmpipe.
// The 32-bit build, run where Wine has its 32-bit half, draws its 91 frames as the 64-bit
// build does: both compute in SSE2 single precision and hand OpenGL the same values. What
// OpenGL makes of them is not ours: Wine's 32-bit OpenGL is the i386 Mesa, whose own float
// arithmetic runs on the x87 unit, and where a line's edge falls exactly between two pixels
// it may light the other one. So a frame may differ by a stray edge pixel, no more.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/app/demo_harness.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 91;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // top row first
};

Image LoadPng(const fs::path& path) {
    Image image;
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
    if (data != nullptr) {
        image.rgb.assign(data, data + static_cast<std::size_t>(image.width) * image.height * 3);
        stbi_image_free(data);
    }
    return image;
}

// The demonstration's frames as the dialog draws them, on a bare headless window of the
// given size; the ones asked for are kept, top row first.
std::map<int, Image> ReferenceFrames(int width, int height, const std::vector<int>& wanted) {
    std::map<int, Image> frames;
    const HWND window = StartDemoHarness(width, height);
    if (window == nullptr) {
        return frames;
    }
    for (int frame = 1; frame <= wanted.back(); ++frame) {
        DrawDemoFrame();
        if (std::find(wanted.begin(), wanted.end(), frame) == wanted.end()) {
            continue;
        }
        const headless::Picture picture = headless::PublishedPicture(window);
        Image& image = frames[frame];
        image.width = picture.width;
        image.height = picture.height;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const std::uint8_t* p = picture.Pixel(x, y);
                image.rgb.insert(image.rgb.end(), p, p + 3);
            }
        }
    }
    StopDemoHarness();
    return frames;
}

// A Wine prefix: the test run's own, or one made for this test and removed after it.
class WinePrefix {
public:
    WinePrefix() {
        if (std::getenv("WINEPREFIX") == nullptr) {
            made_ = fs::temp_directory_path() / ("vestrimo-wine-test-" + std::to_string(getpid()));
            setenv("WINEPREFIX", made_.c_str(), 1);
        }
    }
    ~WinePrefix() {
        if (!made_.empty()) {
            std::system("/usr/lib/wine/wineserver -k >/dev/null 2>&1");
            unsetenv("WINEPREFIX");
            std::error_code ignored;
            fs::remove_all(made_, ignored);
        }
    }

private:
    fs::path made_;
};

// Runs one vestrimo-capture.exe under Wine for all frames into DIR/frames; Wine's drive Z: is
// the Linux root.
void RunCapture(const fs::path& exe, const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string command = "cd '" + dir.string() + "' && '" VESTRIMO_WINE_RUN "' '" +
                                exe.string() + "' --frames " + std::to_string(kFrames) +
                                " --out 'Z:" + dir.string() + "/frames'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

fs::path FramePath(const fs::path& dir, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%04d.png", frame);
    return dir / "frames" / name;
}

// Frames 1, 2, 3, 46 and 91 in DIR/frames against the Linux build's at the same size: at
// least 99.5 % of the pixels within 2 of each other.
void ExpectLinuxFrames(const fs::path& dir) {
    const std::vector<int> compared = {1, 2, 3, 46, 91};
    const Image first = LoadPng(FramePath(dir, 1));
    ASSERT_GT(first.width, 0) << "frame 1 is missing or unreadable";
    EXPECT_TRUE(fs::exists(FramePath(dir, kFrames)));
    EXPECT_FALSE(fs::exists(FramePath(dir, kFrames + 1)));
    const std::map<int, Image> reference = ReferenceFrames(first.width, first.height, compared);
    ASSERT_EQ(reference.size(), compared.size()) << "no reference context";

    for (int frame : compared) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const Image got = LoadPng(FramePath(dir, frame));
        const Image& want = reference.at(frame);
        ASSERT_EQ(got.width, want.width);
        ASSERT_EQ(got.height, want.height);
        const std::size_t pixels = static_cast<std::size_t>(got.width) * got.height;
        std::size_t identical = 0;
        std::size_t within2 = 0;
        int largest = 0;
        for (std::size_t i = 0; i < pixels; ++i) {
            int difference = 0;
            for (int c = 0; c < 3; ++c) {
                difference =
                    std::max(difference, std::abs(got.rgb[i * 3 + c] - want.rgb[i * 3 + c]));
            }
            identical += difference == 0;
            within2 += difference <= 2;
            largest = std::max(largest, difference);
        }
        const double share = 100.0 * static_cast<double>(within2) / static_cast<double>(pixels);
        std::printf(
            "frame %d (%d x %d): %zu of %zu pixels identical, %.3f %% within 2, largest "
            "difference %d\n",
            frame, got.width, got.height, identical, pixels, share, largest);
        EXPECT_GE(share, 99.5);
    }
}

}  // namespace

// Runs when the Windows stage asks for it (VESTRIMO_WINE64), just after building the program:
// a capture.exe found by chance may be an earlier run's, older than the sources under test.
TEST(CaptureUnderWine, FramesMatchTheLinuxBuild) {
    if (std::getenv("VESTRIMO_WINE64") == nullptr) {
        GTEST_SKIP() << "the Windows stage runs this (VESTRIMO_WINE64), after building "
                     << VESTRIMO_WINDOWS_CAPTURE;
    }
    ASSERT_TRUE(fs::exists(VESTRIMO_WINDOWS_CAPTURE)) << "no 64-bit Windows build";
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "Wine's windows need an X display";
    WinePrefix prefix;
    const fs::path dir =
        fs::temp_directory_path() / ("vestrimo-capture-wine-" + std::to_string(getpid()));
    ASSERT_NO_FATAL_FAILURE(RunCapture(VESTRIMO_WINDOWS_CAPTURE, dir));
    ExpectLinuxFrames(dir);
    fs::remove_all(dir);
}

// Needs Wine's 32-bit half, which this kernel may run only through QEMU: the Windows stage
// sets it up and says so in VESTRIMO_WINE32 (with WINEPREFIX, a prefix made with that half).
TEST(CaptureUnderWine, The32BitBuildDrawsThe64BitBuildsFrames) {
    if (std::getenv("VESTRIMO_WINE32") == nullptr) {
        GTEST_SKIP() << "no 32-bit Wine set up (VESTRIMO_WINE32; the Windows stage does it)";
    }
    ASSERT_TRUE(fs::exists(VESTRIMO_WINDOWS_CAPTURE_X86)) << VESTRIMO_WINDOWS_CAPTURE_X86;
    ASSERT_TRUE(fs::exists(VESTRIMO_WINDOWS_CAPTURE)) << VESTRIMO_WINDOWS_CAPTURE;
    ASSERT_NE(std::getenv("WINEPREFIX"), nullptr) << "the prefix with the 32-bit half";
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "Wine's windows need an X display";
    const fs::path dir =
        fs::temp_directory_path() / ("vestrimo-capture-wine32-" + std::to_string(getpid()));
    ASSERT_NO_FATAL_FAILURE(RunCapture(VESTRIMO_WINDOWS_CAPTURE_X86, dir / "x86"));
    ASSERT_NO_FATAL_FAILURE(RunCapture(VESTRIMO_WINDOWS_CAPTURE, dir / "x64"));

    ExpectLinuxFrames(dir / "x86");
    // A stray edge pixel or two in a frame is the i386 Mesa's; more than that (an edge moved
    // along its length, a face drawn in another shade) is a difference in what we compute.
    constexpr std::size_t kStrayPixels = 4;
    int identical = 0;
    std::string differing;
    for (int frame = 1; frame <= kFrames; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const Image x86 = LoadPng(FramePath(dir / "x86", frame));
        const Image x64 = LoadPng(FramePath(dir / "x64", frame));
        ASSERT_GT(x86.width, 0) << "32-bit frame missing or unreadable";
        ASSERT_EQ(x86.width, x64.width);
        ASSERT_EQ(x86.height, x64.height);
        std::size_t pixels = 0;
        for (std::size_t i = 0; i < x86.rgb.size(); i += 3) {
            pixels += !std::equal(&x86.rgb[i], &x86.rgb[i] + 3, &x64.rgb[i]);
        }
        EXPECT_LE(pixels, kStrayPixels);
        if (pixels == 0) {
            ++identical;
        } else {
            differing += " " + std::to_string(frame) + " (" + std::to_string(pixels) + " px)";
        }
    }
    std::printf("32-bit against 64-bit build: %d of %d frames identical; differing:%s\n",
                identical, kFrames, differing.empty() ? " none" : differing.c_str());
    fs::remove_all(dir);
}
