// Scene::Save and Scene::Load: the text written, what the reader keeps and what it refuses,
// and what a failed save leaves behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "scene/scene.h"
#include "tests/io/file_helpers.h"
#include "tests/support/gl_recorder.h"

// Allocations that cannot be had return null under AddressSanitizer too, as they do without
// it, so that the tests can show what Load does then.
extern "C" const char* __asan_default_options() {
    // The sanitizer's runtime looks this function up by name at start-up, so it needs C linkage
    // and has to stand outside the unnamed namespace below, where it would not be found.
    return "allocator_may_return_null=1";
}

namespace {

// A scene that releases its arrays when the test ends.
struct TestScene : Scene {
    // A failing ASSERT_ leaves a test by a plain return, so releasing in the destructor frees the
    // arrays on that path too.
    ~TestScene() { Release(); }
};

// As an unsigned number this lies above every index of the arrays used here, so a range check
// against the camera count treats it as out of range.
const unsigned NO_CAMERA = 0xFFFFFFFFu;

// Serves both ways: as the text Save must write for a scene without cameras and lights, and as
// input that gives Load two counts of 0.
const std::string EMPTY_FILE = "<Cameras> 0 </Cameras>\n<Lights> 0 </Lights>\n";

// Ends with a line end, so that further blocks can be appended directly. The block holds index 0,
// which is why the Save case that expects it sets the index itself.
const std::string DEFAULT_LIGHT_BLOCK =
    "<Light>\n"
    "<Position>0.000, 0.000, 0.000</Position>\n"
    "<Index>0</Index>\n"
    "<Enabled>1</Enabled>\n"
    "<Direction>0.000, -1.000, 0.000</Direction>\n"
    "<Specular>1.000, 1.000, 1.000, 1.000</Specular>\n"
    "<Diffuse>0.300, 0.300, 0.300, 1.000</Diffuse>\n"
    "<Ambient>0.100, 0.100, 0.100, 1.000</Ambient>\n"
    "<Spot>45.000, 0.500, 0.000, 0.000</Spot>\n"
    "<Attenuation>0.000, 0.000, 0.000</Attenuation>\n";

// Two cameras and two lights with values of every kind, as Save writes them.
const std::string TWO_OF_EACH =
    "<Cameras> 2 </Cameras>\n"
    "<Cam>1.000, 1.000, 8.000 - 0.000, 0.000, 180.000</Cam>\n"
    "<Cam>-2.500, 3.250, -4.125 - -5.000, 10.500, 725.000</Cam>\n"
    "<Lights> 2 </Lights>\n" +
    DEFAULT_LIGHT_BLOCK +
    "<Light>\n"
    "<Position>1.000, 2.000, 3.000</Position>\n"
    "<Index>-3</Index>\n"
    "<Enabled>5</Enabled>\n"
    "<Direction>0.500, -0.250, 1.000</Direction>\n"
    "<Specular>0.900, 0.800, 0.700, 0.600</Specular>\n"
    "<Diffuse>0.500, 0.400, 0.300, 0.200</Diffuse>\n"
    "<Ambient>0.010, 0.020, 0.030, 0.040</Ambient>\n"
    "<Spot>30.000, 2.000, 0.000, 0.000</Spot>\n"
    "<Attenuation>1.000, 0.100, 0.010</Attenuation>\n";

// Replaces each occurrence of from in a copy of text. from must not be empty: an empty string is
// found at every position, and the loop would insert forever.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text. Replacing "\n" by "\n\n \n" would otherwise
    // find its own line ends again and never finish.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Takes its numbers in the order of SetPlacement and of a <Cam> line: position, then roll, pitch,
// yaw. The comparison is exact, which works because a literal such as 3.25f and the parsed text
// both give the nearest float. It does not tell -0 from 0.
void ExpectCamera(const Camera& c, float x, float y, float z, float roll, float pitch, float yaw) {
    EXPECT_EQ(c.position.x, x);
    EXPECT_EQ(c.position.y, y);
    EXPECT_EQ(c.position.z, z);
    EXPECT_EQ(c.roll, roll);
    EXPECT_EQ(c.pitch, pitch);
    EXPECT_EQ(c.yaw, yaw);
}

// Comparing bytes covers each field without naming it, so a value that Load changes by mistake
// shows up as well. It is stricter than ==: -0.0 and 0.0 differ here, so the sign of a "-0.000"
// has to survive loading.
bool SameLight(const Light& a, const Light& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class SceneFileTest : public ::testing::Test {
protected:
    TempDir dir;
    // Built from dir, so it has to be declared after it: members are initialised in order of
    // declaration.
    std::string path = dir.File("scene.txt");

    // Saves to the fixture's one path and returns the bytes found there. A failed save is reported
    // with EXPECT, since ASSERT needs a function that returns void. The file stays, so a test can
    // load it afterwards.
    std::string Saved(Scene& scene) {
        EXPECT_EQ(scene.Save(path.c_str()), 1);
        return ReadFile(path);
    }

    // Overwrites the same file that Saved uses, so a text needed later must be kept in a string.
    // Returns Load's result unjudged, because some tests expect 0.
    int LoadText(Scene& scene, const std::string& text) {
        WriteFile(path, text);
        return scene.Load(path.c_str());
    }
};

TEST_F(SceneFileTest, SaveWritesEveryNumberWithThreeDecimals) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*build)(Scene&);
        std::string expected;
    };
    const Case cases[] = {
        {"scene without cameras and lights: two lines", [](Scene&) {}, EMPTY_FILE},
        {"the demonstration's camera",
         [](Scene& s) {
             // The arguments of Alloc are the numbers of cameras, lights and models, in this
             // order.
             s.Alloc(1, 0, 0);
             s.cameras[0].SetPlacement(1, 1, 8, 0, 0, 180);
         },
         "<Cameras> 1 </Cameras>\n<Cam>1.000, 1.000, 8.000 - 0.000, 0.000, 180.000</Cam>\n"
         "<Lights> 0 </Lights>\n"},
        {"roll of -5 after the dash",
         [](Scene& s) {
             s.Alloc(1, 0, 0);
             s.cameras[0].SetPlacement(0, 0, 0, -5, 0, 0);
         },
         "<Cameras> 1 </Cameras>\n<Cam>0.000, 0.000, 0.000 - -5.000, 0.000, 0.000</Cam>\n"
         "<Lights> 0 </Lights>\n"},
        {"rounded to three decimals, ties to even, no exponent",
         [](Scene& s) {
             s.Alloc(1, 0, 0);
             // 1.23456 rounds up to 1.235. Both 0.0004 and -0.0004 round to zero, but the negative
             // one keeps its sign. 2.0625 is exact in binary and lies midway between 2.062 and
             // 2.063, so the even last digit wins. 1e10 is exact as a float and is written out in
             // full.
             s.cameras[0].SetPlacement(1.23456f, 0.0004f, -0.0004f, 2.0625f, 1e10f, -0.1f);
         },
         "<Cameras> 1 </Cameras>\n"
         "<Cam>1.235, 0.000, -0.000 - 2.062, 10000000000.000, -0.100</Cam>\n"
         "<Lights> 0 </Lights>\n"},
        {"a default light with index 0",
         [](Scene& s) {
             s.Alloc(0, 1, 0);
             // Set by hand so that the expected text does not depend on the index a new light
             // starts with.
             s.lights[0].index = 0;
         },
         "<Cameras> 0 </Cameras>\n<Lights> 1 </Lights>\n" + DEFAULT_LIGHT_BLOCK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestScene scene;
        c.build(scene);
        EXPECT_EQ(Saved(scene), c.expected);
    }
}

TEST_F(SceneFileTest, LoadReadsTheWrittenFileInAnyLayoutOfWhitespace) {
    TestScene original;
    // This scene is the reference for the layouts below, so its own values are checked against
    // literals first. The ASSERTs on the counts come before any indexing into the arrays.
    ASSERT_EQ(LoadText(original, TWO_OF_EACH), 1);
    ASSERT_EQ(original.cameraCount, 2u);
    ASSERT_EQ(original.lightCount, 2u);
    // A yaw of 725 comes back as 725: angles are not wrapped into one turn.
    ExpectCamera(original.cameras[1], -2.5f, 3.25f, -4.125f, -5, 10.5f, 725);
    EXPECT_EQ(original.lights[1].index, -3);
    EXPECT_EQ(original.lights[1].enabled, 5);
    EXPECT_EQ(original.lights[1].ambient[3], 0.04f);
    EXPECT_EQ(original.lights[1].spot[1], 2.0f);
    EXPECT_EQ(original.lights[1].attenuation[2], 0.01f);
    // Each number in the text already has three decimals, so loading and saving must reproduce it
    // byte for byte.
    EXPECT_EQ(Saved(original), TWO_OF_EACH);

    // Each variant changes only whitespace or the spelling of a number: "+1e0, 2000e-3" is still 1
    // and 2, and "0.8E1" is still 8. Blanks are added after commas but not before them, since a
    // blank before a comma ends the scan, as the next test shows.
    const struct {
        const char* name;
        std::string text;
    } layouts[] = {
        {"lines run together", Replace(TWO_OF_EACH, "\n", "")},
        {"blank lines between", Replace(TWO_OF_EACH, "\n", "\n\n \n")},
        {"carriage return and line feed", Replace(TWO_OF_EACH, "\n", "\r\n")},
        {"light start and position on one line",
         Replace(TWO_OF_EACH, "<Light>\n<Position>", "<Light><Position>")},
        {"tabs and runs of blanks where blanks stand",
         Replace(Replace(Replace(TWO_OF_EACH, ", ", ",\t  "), " - ", "\t-\n"), " 2 ", "\t2\t")},
        {"blanks after opening tags", Replace(TWO_OF_EACH, ">", "> ")},
        {"signs and exponents",
         Replace(Replace(TWO_OF_EACH, "1.000, 2.000", "+1e0, 2000e-3"), "8.000", "0.8E1")},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        TestScene scene;
        EXPECT_EQ(LoadText(scene, layout.text), 1);
        ASSERT_EQ(scene.cameraCount, 2u);
        ASSERT_EQ(scene.lightCount, 2u);
        for (int i = 0; i < 2; ++i) {
            ExpectCamera(scene.cameras[i], original.cameras[i].position.x,
                         original.cameras[i].position.y, original.cameras[i].position.z,
                         original.cameras[i].roll, original.cameras[i].pitch,
                         original.cameras[i].yaw);
            // Loaded from different spellings of the same numbers, the lights must still match in
            // every byte.
            EXPECT_TRUE(SameLight(scene.lights[i], original.lights[i])) << "light " << i;
        }
    }
}

TEST_F(SceneFileTest, LoadStopsAtTheFirstCharacterThatDoesNotFit) {
    const Light defaults;
    const Camera defaultCamera;
    struct Case {
        const char* name;
        std::string text;
        // Gets the loaded scene together with an untouched camera and light, so that a check can
        // name the fields that kept their defaults without repeating the default numbers.
        void (*check)(const Scene&, const Camera&, const Light&);
    };
    const Case cases[] = {
        {"the two-line empty scene creates no arrays", EMPTY_FILE,
         [](const Scene& s, const Camera&, const Light&) {
             EXPECT_EQ(s.cameras, nullptr);
             EXPECT_EQ(s.lights, nullptr);
             EXPECT_EQ(s.cameraCount, 0u);
             EXPECT_EQ(s.lightCount, 0u);
             // With no camera loaded there is nothing to make current, so the index stays at its
             // out-of-range value.
             EXPECT_EQ(s.currentCamera, NO_CAMERA);
         }},
        {"a leading blank sets no count", " " + TWO_OF_EACH,
         [](const Scene& s, const Camera&, const Light&) {
             EXPECT_EQ(s.cameras, nullptr);
             EXPECT_EQ(s.lights, nullptr);
             EXPECT_EQ(s.cameraCount, 0u);
         }},
        {"a leading line end sets no count", "\n" + TWO_OF_EACH,
         [](const Scene& s, const Camera&, const Light&) {
             EXPECT_EQ(s.cameras, nullptr);
             EXPECT_EQ(s.lightCount, 0u);
         }},
        {"two cameras counted, one line: the second keeps its defaults",
         "<Cameras> 2 </Cameras>\n<Cam>1.000, 2.000, 3.000 - 4.000, 5.000, 6.000</Cam>\n"
         "<Lights> 1 </Lights>\n" +
             DEFAULT_LIGHT_BLOCK,
         [](const Scene& s, const Camera& d, const Light&) {
             ASSERT_EQ(s.cameraCount, 2u);
             ExpectCamera(s.cameras[0], 1, 2, 3, 4, 5, 6);
             // The scan for the second camera meets "<Lights>" where it wants "<Cam>", so it
             // stores nothing and the camera stays as it was created.
             ExpectCamera(s.cameras[1], d.position.x, d.position.y, d.position.z, d.roll, d.pitch,
                          d.yaw);
             EXPECT_EQ(s.currentCamera, 0u);
             // The failed camera scan took the '<' of the light count line.
             EXPECT_EQ(s.lightCount, 0u);
             EXPECT_EQ(s.lights, nullptr);
         }},
        {"a blank before a comma stores only x",
         "<Cameras> 1 </Cameras>\n<Cam>1.000 , 2.000, 3.000 - 4.000, 5.000, 6.000</Cam>\n"
         "<Lights> 1 </Lights>\n" +
             DEFAULT_LIGHT_BLOCK,
         [](const Scene& s, const Camera& d, const Light&) {
             ASSERT_EQ(s.cameraCount, 1u);
             // The x is stored as soon as its number ends. The comma must follow directly, so the
             // blank stops the scan there, and y to yaw keep their defaults. Reading goes on from
             // that spot, which is why the light count line is not recognised either.
             ExpectCamera(s.cameras[0], 1, d.position.y, d.position.z, d.roll, d.pitch, d.yaw);
             EXPECT_EQ(s.lightCount, 0u);
         }},
        {"a light block cut short keeps the rest of its defaults",
         "<Cameras> 0 </Cameras>\n<Lights> 1 </Lights>\n<Light>\n<Position>1.000, 2.000, "
         "3.000</Position>\n<Index>4</Index>\n<Enabled>",
         [](const Scene& s, const Camera&, const Light& d) {
             ASSERT_EQ(s.lightCount, 1u);
             // Starts from the defaults and changes just the four numbers the text holds. The text
             // ends right after <Enabled>, so that field and those behind it must still be the
             // defaults.
             Light expected = d;
             expected.position[0] = 1;
             expected.position[1] = 2;
             expected.position[2] = 3;
             expected.index = 4;
             EXPECT_TRUE(SameLight(s.lights[0], expected));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestScene scene;
        // The result is 1 for each case: a scan that stops early is not a failure, it only leaves
        // the remainder unread.
        EXPECT_EQ(LoadText(scene, c.text), 1);
        c.check(scene, defaultCamera, defaults);
    }
}

// A count may not exceed the number of bytes in the file. "<Cameras> 25 </Cameras>" with its line
// end is 9 + 4 + 10 + 1 = 24 bytes long, so 25 is refused and 24 is accepted. In the case with
// 4294967295 lights the cameras are read before the bad count is met, and the old cameras must
// survive even so.
TEST_F(SceneFileTest, LoadRefusesACountTheFileCannotHoldAndKeepsTheScene) {
    const struct {
        const char* name;
        std::string text;
        int expected;
    } cases[] = {
        {"-1 cameras", "<Cameras> -1 </Cameras>\n<Lights> 0 </Lights>\n", 0},
        {"4294967295 lights",
         "<Cameras> 1 </Cameras>\n<Cam>1, 1, 1 - 1, 1, 1</Cam>\n"
         "<Lights> 4294967295 </Lights>\n",
         0},
        {"25 cameras in 24 bytes", "<Cameras> 25 </Cameras>\n", 0},
        {"24 cameras in 24 bytes", "<Cameras> 24 </Cameras>\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestScene scene;
        scene.Alloc(2, 1, 1);
        scene.cameras[1].SetPlacement(1, 2, 3, 4, 5, 6);
        // Marks the old light, so that a light kept and a light newly created can be told apart by
        // their index.
        scene.lights[0].index = 3;
        scene.currentCamera = 1;
        // The addresses are kept to show whether Load left the arrays themselves in place, not
        // merely equal contents.
        Camera* cameras = scene.cameras;
        Light* lights = scene.lights;

        EXPECT_EQ(LoadText(scene, c.text), c.expected);
        if (c.expected == 0) {
            EXPECT_EQ(scene.cameras, cameras);
            EXPECT_EQ(scene.cameraCount, 2u);
            EXPECT_EQ(scene.currentCamera, 1u);
            ExpectCamera(scene.cameras[1], 1, 2, 3, 4, 5, 6);
            EXPECT_EQ(scene.lights, lights);
            EXPECT_EQ(scene.lightCount, 1u);
            EXPECT_EQ(scene.lights[0].index, 3);
        } else {
            // The count passed the size check, so 24 cameras exist although no <Cam> line follows.
            EXPECT_EQ(scene.cameraCount, 24u);
            // No light count line: the count keeps its value and a new default light
            // takes the old one's place.
            ASSERT_EQ(scene.lightCount, 1u);
            EXPECT_NE(scene.lights, lights);
            EXPECT_EQ(scene.lights[0].index, Light().index);
        }
    }
}

TEST_F(SceneFileTest, LoadReplacesArraysAndLeavesTheCurrentCameraOnALoadedOne) {
    TestScene scene;
    scene.Alloc(3, 2, 1);
    scene.currentCamera = 2;
    scene.enabled = 0;
    scene.SetClearColor(0, 0, 0.6f, 1);
    // Models are not part of the file, so the same array must still be there after loading.
    Model* models = scene.models;

    // Two cameras: camera 2 is gone, so the first becomes current. Models, clear colour and
    // the switch are not the file's business.
    ASSERT_EQ(LoadText(scene, TWO_OF_EACH), 1);
    EXPECT_EQ(scene.cameraCount, 2u);
    // Index 2 was valid for three cameras but is past the end of two, so it falls back to 0.
    EXPECT_EQ(scene.currentCamera, 0u);
    EXPECT_EQ(scene.lightCount, 2u);
    EXPECT_EQ(scene.models, models);
    EXPECT_EQ(scene.modelCount, 1u);
    EXPECT_EQ(scene.enabled, 0);
    EXPECT_EQ(scene.clearColor[2], 0.6f);

    // A current camera that the new array still has stays current.
    scene.currentCamera = 1;
    ASSERT_EQ(LoadText(scene, TWO_OF_EACH), 1);
    EXPECT_EQ(scene.currentCamera, 1u);

    // Counts of 0 leave the arrays in place, still owned and freed by Release.
    Camera* cameras = scene.cameras;
    Light* lights = scene.lights;
    ASSERT_EQ(LoadText(scene, EMPTY_FILE), 1);
    EXPECT_EQ(scene.cameras, cameras);
    EXPECT_EQ(scene.lights, lights);
    EXPECT_EQ(scene.cameraCount, 0u);
    EXPECT_EQ(scene.lightCount, 0u);

    // A scene that never had a camera starts with an out-of-range index, which loading moves to
    // the first camera as well.
    TestScene fresh;
    ASSERT_EQ(LoadText(fresh, TWO_OF_EACH), 1);
    EXPECT_EQ(fresh.currentCamera, 0u);
}

// Runs body in a child process that may take only a little more address space than it has:
// body's result (0 to 99), or -1 when the child died (an exception escaped, or it was killed).
int WithLittleMemory(const std::function<int()>& body) {
    // The limit is set in a child because it holds for the whole process. A failed EXPECT in the
    // child would not reach the parent's report, so body has to express its findings as a number.
    const pid_t child = fork();
    if (child == 0) {
        unsigned long long pages = 0;
        // The first field of statm is the size of the address space in pages.
        std::ifstream("/proc/self/statm") >> pages;
        // The limit is the present size plus 256 MiB (256 << 20 bytes). It has to be relative:
        // AddressSanitizer reserves a huge range of addresses at the start, so a fixed small limit
        // would already be exceeded.
        const rlim_t room = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (256u << 20);
        const rlimit limit{room, room};
        // _exit ends the child without running the parent's exit handlers or flushing its copied
        // output buffers a second time. 99 means that the limit could not be set; the callers
        // expect 10 or 11, so it fails their check.
        _exit(setrlimit(RLIMIT_AS, &limit) == 0 ? body() : 99);
    }
    int status = 0;
    // The test for child < 0 has to come first: waitpid(-1) would wait for any child at all. A
    // child ended by a signal has no exit status and gives -1.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// A scene with arrays, and whether it still holds them unchanged.
struct KeptScene : TestScene {
    // Copies of the addresses for comparison. They own nothing; Release works on the scene's own
    // pointers.
    Camera* oldCameras;
    Light* oldLights;
    KeptScene() {
        Alloc(2, 1, 0);
        cameras[1].SetPlacement(1, 2, 3, 4, 5, 6);
        currentCamera = 1;
        oldCameras = cameras;
        oldLights = lights;
    }
    // The order matters: the address and the count are compared before cameras[1] is read, so an
    // array that was replaced by a shorter one is not read past its end. The yaw of 6, the last
    // number given to SetPlacement, stands for the contents.
    bool Unchanged() const {
        return cameras == oldCameras && cameraCount == 2 && currentCamera == 1 &&
               cameras[1].yaw == 6 && lights == oldLights && lightCount == 1;
    }
};

// Load reads only as far as its scans go: an endless file that does not match stops the
// first scan at its first character, in a few bytes of memory, and sets no count.
TEST_F(SceneFileTest, AnEndlessFileIsReadOnlyAsFarAsTheScansGo) {
    // The first byte of /dev/zero is never '<'. A random byte can be, but then the scan fails
    // within the next few characters with the same outcome.
    for (const char* device : {"/dev/zero", "/dev/urandom"}) {
        SCOPED_TRACE(device);
        const int result = WithLittleMemory([&] {
            TestScene scene;
            const int loaded = scene.Load(device);
            const bool empty = scene.cameras == nullptr && scene.cameraCount == 0 &&
                               scene.lights == nullptr && scene.lightCount == 0;
            // Packs two answers into one exit status: the units hold Load's result, and the ten
            // says that the scene stayed empty.
            return loaded + (empty ? 10 : 0);
        });
        EXPECT_EQ(result, 11) << "1 + 10 for a scene left empty; -1 for a child that died";
    }
}

// A count whose array cannot be allocated fails the load and keeps the scene, whether the
// file's size is not known (a pipe) or large enough to let the count through (a sparse file).
TEST_F(SceneFileTest, ACountThatCannotBeAllocatedFailsAndKeepsTheScene) {
    // The camera count of 0 is valid and comes first. Unchanged still wants two cameras, so Load
    // may not apply that count before the lights have been allocated.
    const std::string text = "<Cameras> 0 </Cameras>\n<Lights> 4294967295 </Lights>\n";
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string sparse = dir.File("sparse.txt");
    WriteFile(sparse, text);
    // Extends the file to 2^32 = 4294967296 bytes, one more than the light count, so the count
    // passes the size check and the allocation is what fails. The added range is a hole that takes
    // up no disk space.
    if (truncate(sparse.c_str(), 1ll << 32) != 0) {
        GTEST_SKIP() << "no 4 GiB sparse file here";
    }
    for (const std::string& name : {fifo, sparse}) {
        SCOPED_TRACE(name);
        std::thread writer;
        if (name == fifo) {
            // Opening a pipe waits until the other end is opened too, so the writing must run
            // beside the child that loads. The thread stays in the parent, since fork copies only
            // the calling thread.
            writer = std::thread([&] { WriteFile(fifo, text); });
        }
        const int result = WithLittleMemory([&] {
            KeptScene scene;
            const int loaded = scene.Load(name.c_str());
            return loaded + (scene.Unchanged() ? 10 : 0);
        });
        if (writer.joinable()) {
            writer.join();
        }
        EXPECT_EQ(result, 10) << "0 + 10 for a scene left as it was; -1 for a child that died";
    }
}

TEST_F(SceneFileTest, LoadSwitchesNoLightInTheGraphicsLibrary) {
    TestScene scene;
    // Both lights in the text have a non-zero enabled value, so a Load that switched lights would
    // leave calls in the record. The recording stops before the scene is released at the end of
    // the test.
    glrec::Start();
    EXPECT_EQ(LoadText(scene, TWO_OF_EACH), 1);
    EXPECT_TRUE(glrec::Stop().empty());
}

TEST_F(SceneFileTest, LoadOfWhatCannotBeReadFailsAndChangesNothing) {
    // The directory itself is a case of its own: on Linux it can be opened for reading, and the
    // failure appears only at the first read.
    const std::string names[] = {dir.File("missing.txt"), dir.File("no/such/dir/scene.txt"),
                                 dir.path};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        TestScene scene;
        scene.Alloc(1, 1, 0);
        Camera* cameras = scene.cameras;
        EXPECT_EQ(scene.Load(name.c_str()), 0);
        EXPECT_EQ(scene.Load(nullptr), 0);
        EXPECT_EQ(scene.cameras, cameras);
        EXPECT_EQ(scene.cameraCount, 1u);
        EXPECT_EQ(scene.lightCount, 1u);
    }
}

// Numbers keep their full stop when the process's locale writes a decimal comma.
TEST_F(SceneFileTest, ALocaleWithADecimalCommaChangesNeitherTextNorValues) {
    // Copied into a string, because the text setlocale returns may be overwritten by the next
    // call.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    }
    // The locale belongs to the whole process. The destructor puts it back even when an ASSERT
    // below ends the test early, so later tests are not affected.
    struct Restore {
        std::string name;
        ~Restore() { std::setlocale(LC_ALL, name.c_str()); }
    } restore{before};
    char probe[16];
    // Shows that printf really writes a comma now. Without this the test could pass under a locale
    // that changes nothing.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5");

    TestScene scene;
    ASSERT_EQ(LoadText(scene, TWO_OF_EACH), 1);
    ExpectCamera(scene.cameras[1], -2.5f, 3.25f, -4.125f, -5, 10.5f, 725);
    EXPECT_EQ(scene.lights[1].ambient[0], 0.01f);
    EXPECT_EQ(Saved(scene), TWO_OF_EACH);
}

TEST_F(SceneFileTest, SaveFailsWhereItCannotWrite) {
    TestScene scene;
    scene.Alloc(1, 1, 0);
    EXPECT_EQ(scene.Save(dir.File("no/such/dir/scene.txt").c_str()), 0);
    EXPECT_EQ(scene.Save(dir.path.c_str()), 0);
    EXPECT_EQ(scene.Save(""), 0);
    EXPECT_EQ(scene.Save(nullptr), 0);
    // Opening succeeds; every write fails with "no space left".
    EXPECT_EQ(scene.Save("/dev/full"), 0);
    // The device must still be a character device: a save that put a new file in its place by
    // renaming would have turned it into a regular one.
    struct stat st {};
    ASSERT_EQ(stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    // None of the failed saves may leave a file behind in the test's directory.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

// A file size limit makes the writes fail part way, as a full disk would.
TEST_F(SceneFileTest, AFailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    const std::string old = "the file that was there\n";
    WriteFile(path, old);
    TestScene scene;
    // A camera line has at least 53 bytes, so 2000 of them need over 100,000, far beyond the limit
    // of 4096 set below.
    scene.Alloc(2000, 0, 0);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal kills a process that writes past the limit. Ignored, it lets the
    // write fail with an error that Save can report.
    void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard one stays, so the old value can be restored without
    // privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = scene.Save(path.c_str());
    // Restored before the checks, since the limit would also apply to whatever the test program
    // itself writes.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFile(path), old);
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
        EXPECT_EQ(entry.path().string(), path);
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(SceneFileTest, SaveKeepsTheModeAndTheLinksOfWhatItReplaces) {
    TestScene scene;
    scene.Alloc(1, 0, 0);

    WriteFile(path, "old");
    // 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement that
    // did not take over the old mode would be noticed.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(scene.Save(path.c_str()), 1);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    const std::string text = ReadFile(path);
    EXPECT_EQ(text.rfind("<Cameras> 1 </Cameras>\n", 0), 0u);

    // A new file gets the mode the umask leaves.
    const mode_t mask = umask(027);
    const std::string fresh = dir.File("fresh.txt");
    const int saved = scene.Save(fresh.c_str());
    umask(mask);
    ASSERT_EQ(saved, 1);
    ASSERT_EQ(stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // Through a link the file it names is replaced and the link stays; a dangling link is
    // written through, creating the file it names.
    const std::string link = dir.File("link.txt");
    WriteFile(path, "old");
    // The target is relative and counts from the link's own directory, not from the working
    // directory, so Save has to resolve it that way.
    ASSERT_EQ(symlink("scene.txt", link.c_str()), 0);
    ASSERT_EQ(scene.Save(link.c_str()), 1);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(path), text);

    const std::string dangling = dir.File("dangling.txt");
    ASSERT_EQ(symlink("created.txt", dangling.c_str()), 0);
    ASSERT_EQ(scene.Save(dangling.c_str()), 1);
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    EXPECT_EQ(ReadFile(dir.File("created.txt")), text);
}

// Saves as an unprivileged user in a child process; 1 or 0 as Save returned, or -1 when the
// test cannot take such a user's place.
int SaveAsAnotherUser(Scene& scene, const std::string& file) {
    const pid_t child = fork();
    if (child == 0) {
        // The group must go first: once the user is no longer root, the process may not change its
        // group. Without root at the start the child saves as the user it already is.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(99);
        }
        _exit(scene.Save(file.c_str()));
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) > 1) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// Saving takes the right to write the file, as opening it for writing would: a read-only file
// is refused and kept; a writable one is saved even where no file can be renamed over it.
TEST_F(SceneFileTest, SaveNeedsTheRightToWriteTheFileItself) {
    // Renaming needs rights on the directory only, so in the first case a rename would succeed
    // over the read-only file, yet Save must refuse. In the second no temporary file can be
    // created, and in the third the sticky bit forbids replacing another user's file, so both have
    // to be written in place.
    const struct {
        const char* name;
        mode_t directoryMode;
        mode_t fileMode;
        int expected;
    } cases[] = {
        {"read-only file in a writable directory", 0777, 0444, 0},
        {"writable file in a directory that takes no new name", 0755, 0666, 1},
        {"another's writable file in a sticky directory", 01777, 0666, 1},
    };
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs to run as root to save as another user";
    }
    // The other user has to be able to pass through this directory to reach the case folders.
    ASSERT_EQ(chmod(dir.path.c_str(), 0755), 0);
    TestScene scene;
    scene.Alloc(1, 0, 0);
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = dir.File("case" + std::to_string(index++));
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        const std::string file = folder + "/scene.txt";
        WriteFile(file, "old");
        ASSERT_EQ(chmod(file.c_str(), c.fileMode), 0);
        // The umask cuts the mode given to mkdir but not the one given to chmod, so the exact
        // mode, such as 01777, is set here.
        ASSERT_EQ(chmod(folder.c_str(), c.directoryMode), 0);

        const int result = SaveAsAnotherUser(scene, file);
        ASSERT_NE(result, -1) << "could not save as another user";
        EXPECT_EQ(result, c.expected);
        const std::string text = ReadFile(file);
        // Checks both directions: a refused save leaves "old", and a successful one must have
        // changed it.
        EXPECT_EQ(text == "old", c.expected == 0) << text;
        int entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            EXPECT_EQ(entry.path().string(), file);
            ++entries;
        }
        EXPECT_EQ(entries, 1);
    }
}

// A file whose directory takes no new name is written in place. A save that fails half way
// there (a file size limit here, as a full disk would) puts the old content back; one that
// succeeds leaves nothing of a longer old content behind.
TEST_F(SceneFileTest, ASaveInPlaceKeepsTheOldContentWhenItFails) {
    std::string old;
    // Gives 10 lines of 15 bytes, 90 of 16 and 50 of 17, 2440 bytes together. That is below the
    // 4096 byte limit used later, so writing the old content back fits within it.
    for (int i = 0; i < 150; ++i) {
        old += "the old line " + std::to_string(i) + "\n";
    }
    TestScene scene;
    scene.Alloc(2000, 0, 0);
    // Saving to an ordinary place without a limit gives the texts that the saves in place are
    // compared with.
    const std::string elsewhere = dir.File("elsewhere.txt");
    ASSERT_EQ(scene.Save(elsewhere.c_str()), 1);
    const std::string written = ReadFile(elsewhere);
    TestScene small;
    small.Alloc(1, 0, 0);
    ASSERT_EQ(small.Save(elsewhere.c_str()), 1);
    const std::string smallWritten = ReadFile(elsewhere);
    // The case with shorter text proves nothing about a leftover tail unless the new text really
    // is shorter.
    ASSERT_LT(smallWritten.size(), old.size());

    const struct {
        const char* name;
        Scene* scene;
        rlim_t sizeLimit;
        int expected;
        std::string content;
    } cases[] = {
        {"fails past the size limit", &scene, 4096, 0, old},
        {"succeeds, shorter than the old", &small, RLIM_INFINITY, 1, smallWritten},
        {"succeeds, longer than the old", &scene, RLIM_INFINITY, 1, written},
    };
    // Anyone may pass through the test's directory to the one that takes no new name.
    ASSERT_EQ(chmod(dir.path.c_str(), 0755), 0);
    const std::string folder = dir.File("closed");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string file = folder + "/scene.txt";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened again in each round, because the round before closed it and the file may have to
        // be created here.
        ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
        WriteFile(file, old);
        ASSERT_EQ(chmod(file.c_str(), 0666), 0);
        // Comes after the file exists: from now on the folder takes no new name, while the file's
        // mode of 0666 still lets anyone write it.
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);

        const pid_t child = fork();
        if (child == 0) {
            // Root may add names anywhere: save as a user who may not.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
                _exit(99);
            }
            signal(SIGXFSZ, SIG_IGN);
            // Sets the hard limit too. It holds in the child alone, so nothing has to be restored.
            const rlimit limit{c.sizeLimit, c.sizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                _exit(98);
            }
            _exit(c.scene->Save(file.c_str()));
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.expected);
        EXPECT_EQ(ReadFile(file), c.content);
        int entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            EXPECT_EQ(entry.path().string(), file);
            ++entries;
        }
        EXPECT_EQ(entries, 1);
    }
    // The folder must be writable again before the file in it can be deleted by a user other than
    // root.
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
}

TEST_F(SceneFileTest, SaveWritesIntoAPipeInPlace) {
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a pipe for writing waits for a reader, so the reader has to run in a thread of its
    // own before Save is called. It sees the end of the data when Save closes the pipe, and
    // received may be looked at only after the join.
    std::thread reader([&] { received = ReadFile(fifo); });
    TestScene scene;
    EXPECT_EQ(scene.Save(fifo.c_str()), 1);
    reader.join();
    EXPECT_EQ(received, EMPTY_FILE);
    struct stat st {};
    // lstat looks at the name itself. It must still be a pipe, not a regular file renamed over it.
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Every value comes back as the float nearest its three-decimal text, and saving what was
// loaded writes the same text again.
TEST_F(SceneFileTest, RandomScenesComeBackRoundedToThreeDecimals) {
    // The seed is fixed and the standard defines this generator's sequence, so a failing round can
    // be run again with the same numbers.
    std::mt19937 rng(20261216);
    auto value = [&] {
        // The range runs from values that round to 0.000 or -0.000 up to ten million, where
        // neighbouring floats are as much as 1 apart.
        const float scales[] = {1e-4f, 1e-2f, 1.0f, 100.0f, 1e4f, 1e7f};
        // The top 24 bits fit a float exactly. Scaled by 2^-24 they lie in [0, 1), then in [-1,
        // 1): 0x80000000 gives 0.5 and so 0.
        const float unit = static_cast<float>(rng() >> 8) * 0x1p-24f * 2.0f - 1.0f;
        return unit * scales[rng() % 6];
    };
    // Computes the expected value without Scene: prints with three decimals and parses the text
    // back.
    auto nearest = [](float v) {
        char text[64];
        std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
        return std::strtof(text, nullptr);
    };
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        TestScene scene;
        // Gives 0 to 3 of each, so empty arrays occur among the rounds too.
        scene.Alloc(rng() % 4, rng() % 4, 0);
        for (unsigned i = 0; i < scene.cameraCount; ++i) {
            // The order in which the six arguments are evaluated is left open by the language. It
            // does not matter, as the check compares with what was stored.
            scene.cameras[i].SetPlacement(value(), value(), value(), value(), value(), value());
        }
        for (unsigned i = 0; i < scene.lightCount; ++i) {
            Light& l = scene.lights[i];
            l.index = static_cast<int>(rng());
            l.enabled = static_cast<int>(rng() % 3) - 1;
            // Sets some elements of each array and leaves the others at their defaults, so a
            // mix-up between elements or arrays shows.
            for (float* f :
                 {&l.position[0], &l.position[1], &l.position[2], &l.direction[0], &l.direction[1],
                  &l.direction[2], &l.ambient[0], &l.ambient[3], &l.diffuse[1], &l.specular[2],
                  &l.spot[0], &l.spot[1], &l.attenuation[0], &l.attenuation[2]}) {
                *f = value();
            }
        }
        const std::string text = Saved(scene);
        TestScene loaded;
        ASSERT_EQ(loaded.Load(path.c_str()), 1);
        ASSERT_EQ(loaded.cameraCount, scene.cameraCount);
        ASSERT_EQ(loaded.lightCount, scene.lightCount);
        for (unsigned i = 0; i < scene.cameraCount; ++i) {
            const Camera& c = scene.cameras[i];
            ExpectCamera(loaded.cameras[i], nearest(c.position.x), nearest(c.position.y),
                         nearest(c.position.z), nearest(c.roll), nearest(c.pitch), nearest(c.yaw));
        }
        for (unsigned i = 0; i < scene.lightCount; ++i) {
            // A copy, so the rounding below leaves the original scene untouched. Index and enabled
            // are not rounded, since they are whole numbers.
            Light expected = scene.lights[i];
            const std::pair<float*, int> arrays[] = {
                {expected.position, 3},   {expected.direction, 3}, {expected.ambient, 4},
                {expected.diffuse, 4},    {expected.specular, 4},  {expected.spot, 2},
                {expected.attenuation, 3}};
            for (const auto& [values, n] : arrays) {
                for (int k = 0; k < n; ++k) {
                    values[k] = nearest(values[k]);
                }
            }
            EXPECT_TRUE(SameLight(loaded.lights[i], expected)) << "light " << i;
        }
        // Overwrites the file just loaded; the first text is still at hand in the string.
        EXPECT_EQ(Saved(loaded), text);
    }
}

}  // namespace
