// Scene::Save and Scene::Load where the platforms differ: the line ends written (carriage
// return and line feed on Windows, as its text-mode streams write them; a line feed elsewhere),
// both read everywhere, the old file kept when its replacement fails, no temporary file left,
// and numbers with a full stop whatever the locale. Builds for Windows and Linux alike.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <string>

#include "scene/scene.h"
#include "tests/io/file_helpers.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

struct TestScene : Scene {
    ~TestScene() { Release(); }
};

#ifdef _WIN32
const std::string LINE_END = "\r\n";
#else
const std::string LINE_END = "\n";
#endif

// The text of a scene with one camera and one light, each line ended by lineEnd.
std::string SceneText(const std::string& lineEnd) {
    const char* const lines[] = {"<Cameras> 1 </Cameras>",
                                 "<Cam>1.000, 1.000, 8.000 - -5.000, 0.500, 180.000</Cam>",
                                 "<Lights> 1 </Lights>",
                                 "<Light>",
                                 "<Position>1.000, 2.000, 3.000</Position>",
                                 "<Index>2</Index>",
                                 "<Enabled>1</Enabled>",
                                 "<Direction>0.000, -1.000, 0.000</Direction>",
                                 "<Specular>1.000, 1.000, 1.000, 1.000</Specular>",
                                 "<Diffuse>0.300, 0.300, 0.300, 1.000</Diffuse>",
                                 "<Ambient>0.100, 0.100, 0.100, 1.000</Ambient>",
                                 "<Spot>45.000, 0.500, 0.000, 0.000</Spot>",
                                 "<Attenuation>0.000, 0.000, 0.000</Attenuation>"};
    std::string text;
    for (const char* line : lines) {
        text += line + lineEnd;
    }
    return text;
}

void Build(Scene& scene) {
    scene.Alloc(1, 1, 0);
    scene.cameras[0].SetPlacement(1, 1, 8, -5, 0.5f, 180);
    Light& l = scene.lights[0];
    l.index = 2;
    l.position[0] = 1;
    l.position[1] = 2;
    l.position[2] = 3;
}

// The names in dir other than file: temporary files a save left behind.
std::string Others(const std::string& dir, const std::string& file) {
    std::string others;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path() != std::filesystem::path(file)) {
            others += entry.path().filename().string() + " ";
        }
    }
    return others;
}

class SceneFilePlatformTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.File("scene.txt");
};

TEST_F(SceneFilePlatformTest, SaveWritesThePlatformsLineEnds) {
    TestScene scene;
    Build(scene);
    ASSERT_EQ(scene.Save(path.c_str()), 1);
    EXPECT_EQ(ReadFile(path), SceneText(LINE_END));
    EXPECT_EQ(Others(dir.path, path), "");
}

TEST_F(SceneFilePlatformTest, LoadReadsEitherLineEnd) {
    TestScene built;
    Build(built);
    for (const char* lineEnd : {"\n", "\r\n"}) {
        SCOPED_TRACE(lineEnd[0] == '\r' ? "carriage return and line feed" : "line feed");
        WriteFile(path, SceneText(lineEnd));
        TestScene scene;
        ASSERT_EQ(scene.Load(path.c_str()), 1);
        ASSERT_EQ(scene.cameraCount, 1u);
        ASSERT_EQ(scene.lightCount, 1u);
        EXPECT_EQ(scene.cameras[0].roll, -5.0f);
        EXPECT_EQ(scene.cameras[0].pitch, 0.5f);
        EXPECT_EQ(scene.cameras[0].yaw, 180.0f);
        EXPECT_EQ(scene.lights[0].index, 2);
        EXPECT_EQ(scene.lights[0].position[2], 3.0f);
        EXPECT_EQ(scene.lights[0].attenuation[2], 0.0f);
        // What was read writes back in this platform's line ends.
        ASSERT_EQ(scene.Save(path.c_str()), 1);
        EXPECT_EQ(ReadFile(path), SceneText(LINE_END));
    }
}

// Saving over a file replaces it whole, however long it was, and leaves no other file.
TEST_F(SceneFilePlatformTest, SaveReplacesTheFileAndLeavesNoTemporaryFile) {
    WriteFile(path, std::string(100000, 'x'));
    TestScene scene;
    Build(scene);
    ASSERT_EQ(scene.Save(path.c_str()), 1);
    ASSERT_EQ(scene.Save(path.c_str()), 1);
    EXPECT_EQ(ReadFile(path), SceneText(LINE_END));
    EXPECT_EQ(Others(dir.path, path), "");
}

// A file that another program holds open, sharing it for reading and writing but not for
// deletion, cannot be replaced: the save fails, the old file stays and the temporary goes.
TEST_F(SceneFilePlatformTest, AFailedReplacementKeepsTheOldFileAndLeavesNoTemporary) {
#ifdef _WIN32
    const std::string old = "the old file\r\n";
    WriteFile(path, old);
    const HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    TestScene scene;
    Build(scene);
    const int result = scene.Save(path.c_str());
    CloseHandle(held);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(Others(dir.path, path), "");

    ASSERT_EQ(scene.Save(path.c_str()), 1);
    EXPECT_EQ(ReadFile(path), SceneText(LINE_END));
#else
    GTEST_SKIP() << "on POSIX systems a file can be replaced while open; scene_file_test makes "
                    "saves fail with a file size limit";
#endif
}

// Numbers keep their full stop when the process's locale writes a decimal comma.
TEST_F(SceneFilePlatformTest, ALocaleWithADecimalCommaChangesNeitherTextNorValues) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const char* const commaLocales[] = {"de_DE.UTF-8", "German_Germany.1252", "de-DE"};
    bool found = false;
    for (const char* name : commaLocales) {
        if (!found && std::setlocale(LC_ALL, name) != nullptr) {
            found = std::localeconv()->decimal_point[0] == ',';
        }
    }
    struct Restore {
        std::string name;
        ~Restore() { std::setlocale(LC_ALL, name.c_str()); }
    } restore{before};
    if (!found) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    WriteFile(path, SceneText("\n"));
    TestScene scene;
    ASSERT_EQ(scene.Load(path.c_str()), 1);
    EXPECT_EQ(scene.cameras[0].pitch, 0.5f);
    ASSERT_EQ(scene.Save(path.c_str()), 1);
    EXPECT_EQ(ReadFile(path), SceneText(LINE_END));
}

}  // namespace
