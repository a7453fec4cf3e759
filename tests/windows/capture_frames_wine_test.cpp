// vestrimo-capture.exe under Wine draws the same frames as the Linux build: frames 1, 2, 3, 46
// and 91 of its PNG output against the engine's frames of the same number, rendered here over
// the headless backend at the size Wine gave the host control. Both are Mesa's llvmpipe.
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

}  // namespace

TEST(CaptureUnderWine, FramesMatchTheLinuxBuild) {
    if (!fs::exists(VESTRIMO_WINDOWS_CAPTURE)) {
        GTEST_SKIP() << "no 64-bit Windows build: " << VESTRIMO_WINDOWS_CAPTURE;
    }
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "Wine's windows need an X display";
    WinePrefix prefix;
    const fs::path dir =
        fs::temp_directory_path() / ("vestrimo-capture-wine-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Wine's drive Z: is the Linux root.
    const std::string command = "cd '" + dir.string() + "' && '" VESTRIMO_WINE_RUN "' '" +
                                VESTRIMO_WINDOWS_CAPTURE "' --frames " + std::to_string(kFrames) +
                                " --out 'Z:" + dir.string() + "/frames'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::vector<int> compared = {1, 2, 3, 46, 91};
    const Image first = LoadPng(dir / "frames" / "frame-0001.png");
    ASSERT_GT(first.width, 0) << "frame 1 is missing or unreadable";
    EXPECT_TRUE(fs::exists(dir / "frames" / "frame-0091.png"));
    EXPECT_FALSE(fs::exists(dir / "frames" / "frame-0092.png"));
    const std::map<int, Image> reference = ReferenceFrames(first.width, first.height, compared);
    ASSERT_EQ(reference.size(), compared.size()) << "no reference context";

    for (int frame : compared) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        char name[32];
        std::snprintf(name, sizeof name, "frame-%04d.png", frame);
        const Image got = LoadPng(dir / "frames" / name);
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
    fs::remove_all(dir);
}
