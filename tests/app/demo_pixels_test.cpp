// What the demonstration shows, read back from the headless window after each Present: the
// background, the blue cube over red, green and blue axes, culling, and the turn per frame;
// and that the real dialog shows exactly these frames.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "app/demo_scene.h"
#include "app/vestrimo_dlg.h"
#include "engine/render_engine.h"
#include "platform/headless/headless_control.h"
#include "scene/scene.h"
#include "tests/app/demo_harness.h"

namespace {

// The host control: 500 x 344 dialog units at 96 DPI.
const int WIDTH = 750;
const int HEIGHT = 559;

struct Rgb {
    int r, g, b;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

const Rgb BLACK = {0, 0, 0};
const Rgb DARK_BLUE = {0, 0, 153};
const Rgb BLUE = {0, 0, 255};
const Rgb RED = {255, 0, 0};
const Rgb GREEN = {0, 255, 0};

bool Near(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
}

Rgb At(const headless::Picture& picture, int x, int y) {
    const std::uint8_t* p = picture.Pixel(x, y);
    return {p[0], p[1], p[2]};
}

class DemoPixelsTest : public testing::Test {
protected:
    void SetUp() override { StartHarness(); }

    // The steps of the dialog's set-up, on a bare window of the host control's size.
    void StartHarness() {
        window = StartDemoHarness(WIDTH, HEIGHT);
        ASSERT_NE(window, nullptr) << "no OpenGL context";
    }
    void TearDown() override { StopDemoHarness(); }

    headless::Picture Frame() {
        DrawDemoFrame();
        return headless::PublishedPicture(window);
    }

    // Where a scene point lands in the window (from the top left), seen through camera 0.
    void Project(float x, float y, float z, int* px, int* py) {
        double view[16], projection[16];
        GLint viewport[4];
        for (int i = 0; i < 16; ++i) {
            view[i] = g_engine.scenes[0].cameras[0].view.m[i];
        }
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        double wx, wy, wz;
        ASSERT_EQ(gluProject(x, y, z, view, projection, viewport, &wx, &wy, &wz), GL_TRUE);
        *px = static_cast<int>(std::floor(wx));
        *py = HEIGHT - 1 - static_cast<int>(std::floor(wy));
        ASSERT_TRUE(*px >= 2 && *px < WIDTH - 2 && *py >= 2 && *py < HEIGHT - 2)
            << "point off the window";
    }

    void ExpectAt(const headless::Picture& picture, float x, float y, float z, Rgb want) {
        int px = 0, py = 0;
        Project(x, y, z, &px, &py);
        EXPECT_TRUE(Near(At(picture, px, py), want))
            << "at " << px << ", " << py << ": " << At(picture, px, py) << " not " << want;
    }

    // A line one pixel wide may fall beside the projected point: look in a small square.
    void ExpectLineNear(const headless::Picture& picture, float x, float y, float z, Rgb want) {
        int px = 0, py = 0;
        Project(x, y, z, &px, &py);
        bool found = false;
        for (int dy = -2; dy <= 2 && !found; ++dy) {
            for (int dx = -2; dx <= 2 && !found; ++dx) {
                found = Near(At(picture, px + dx, py + dy), want);
            }
        }
        EXPECT_TRUE(found) << "no " << want << " around " << px << ", " << py;
    }

    HWND window = nullptr;
};

TEST_F(DemoPixelsTest, BackgroundIsOpaqueBlackFirstThenDarkBlue) {
    headless::Picture first = Frame();
    EXPECT_TRUE(Near(At(first, 2, 2), BLACK)) << At(first, 2, 2);
    EXPECT_EQ(first.Pixel(2, 2)[3], 255);
    headless::Picture second = Frame();
    EXPECT_TRUE(Near(At(second, 2, 2), DARK_BLUE)) << At(second, 2, 2);
    EXPECT_TRUE(Near(At(second, WIDTH - 3, HEIGHT - 3), DARK_BLUE));
    EXPECT_EQ(second.Pixel(2, 2)[3], 255);
}

TEST_F(DemoPixelsTest, BlueCubeInFrontOfRedGreenAndBlueAxes) {
    for (int frame = 1; frame <= 31; ++frame) {
        headless::Picture picture = Frame();
        if (frame != 1 && frame != 31) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        // Inside the cube, whatever its yaw: a face always covers these.
        ExpectAt(picture, 0.5f, 0.5f, 0.0f, BLUE);
        ExpectAt(picture, -0.5f, -0.5f, 0.0f, BLUE);
        ExpectLineNear(picture, 3.0f, 0.0f, 0.0f, RED);
        ExpectLineNear(picture, -3.0f, 0.0f, 0.0f, RED);
        ExpectLineNear(picture, 0.0f, 2.5f, 0.0f, GREEN);
        ExpectLineNear(picture, 0.0f, 0.0f, -5.0f, BLUE);
    }
}

// From inside the cube only its back faces are turned to the eye: culled, they leave the
// background, while a two-sided material fills the view.
TEST_F(DemoPixelsTest, BackFacesAreCulled) {
    Frame();
    Scene& scene = g_engine.scenes[0];
    scene.cameras[0].SetPlacement(0, 0, 0, 0, 0, 0);
    auto drawFromInside = [&] {
        g_engine.Clear(1, 1);
        g_engine.Update();
        g_engine.Render();
        g_engine.Present();
        return headless::PublishedPicture(window);
    };
    headless::Picture culled = drawFromInside();
    EXPECT_TRUE(Near(At(culled, WIDTH / 4, HEIGHT / 4), DARK_BLUE))
        << At(culled, WIDTH / 4, HEIGHT / 4);
    scene.models[0].materials[0].twoSided = 1;
    headless::Picture twoSided = drawFromInside();
    EXPECT_TRUE(Near(At(twoSided, WIDTH / 4, HEIGHT / 4), BLUE))
        << At(twoSided, WIDTH / 4, HEIGHT / 4);
}

// One turn takes 360 frames: frame 361 shows frame 1 again, over the background handed over
// since; frame 46 shows the cube turned by 45 degrees.
TEST_F(DemoPixelsTest, PictureTurnsWithTheFrameNumber) {
    headless::Picture first, turned, again;
    for (int frame = 1; frame <= 361; ++frame) {
        headless::Picture picture = Frame();
        if (frame == 1) {
            first = picture;
        } else if (frame == 46) {
            turned = picture;
        } else if (frame == 361) {
            again = picture;
        }
    }
    int sameAsFirst = 0, differentFromFirst = 0, cubeChanged = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const Rgb a = At(first, x, y);
            const Rgb b = At(again, x, y);
            const Rgb t = At(turned, x, y);
            const bool background = Near(a, BLACK) && Near(b, DARK_BLUE);
            (background || (a.r == b.r && a.g == b.g && a.b == b.b)) ? ++sameAsFirst
                                                                     : ++differentFromFirst;
            const bool cubeInFirst = Near(a, BLUE);
            const bool cubeInTurned = Near(t, BLUE);
            cubeChanged += cubeInFirst != cubeInTurned ? 1 : 0;
        }
    }
    EXPECT_EQ(differentFromFirst, 0);
    EXPECT_GT(cubeChanged, 1000);
}

// The dialog, run by its timer on the headless backend, presents the same pictures as the
// harness above, frame for frame.
TEST_F(DemoPixelsTest, DialogPresentsTheHarnessFrames) {
    const unsigned kept[] = {1, 2, 46, 361};
    std::map<unsigned, headless::Picture> harness;
    for (unsigned frame = 1; frame <= 361; ++frame) {
        headless::Picture picture = Frame();
        if (std::find(std::begin(kept), std::end(kept), frame) != std::end(kept)) {
            harness[frame] = picture;
        }
    }
    g_engine.Release();
    headless::Reset();
    g_angle = 0.0f;

    std::map<unsigned, headless::Picture> dialog;
    unsigned presented = 0;
    headless::SetPresentObserver([&](HWND, const headless::Picture& picture) {
        ++presented;
        if (harness.count(presented) != 0) {
            dialog[presented] = picture;
        }
    });
    CVestrimoDlg dlg;
    bool ending = false;
    headless::SetMessageObserver([&](const MSG&) {
        if (presented >= 361 && !ending) {
            ending = true;
            dlg.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        }
    });
    dlg.DoModal();
    headless::SetMessageObserver(nullptr);
    headless::SetPresentObserver(nullptr);

    for (unsigned frame : kept) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        ASSERT_EQ(dialog.count(frame), 1u);
        EXPECT_EQ(dialog[frame].width, WIDTH);
        EXPECT_EQ(dialog[frame].height, HEIGHT);
        EXPECT_TRUE(dialog[frame].rgba == harness[frame].rgba);
    }
}

}  // namespace
