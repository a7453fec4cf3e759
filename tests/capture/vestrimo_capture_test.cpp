// vestrimo-capture as a user runs it: bad options, clashing outputs and unwritable places end
// it with status 2 and a message; a short run writes PNGs and a GIF that decode to the frames
// it drew; a file that cannot be written whole is not left behind; no OpenGL context is an
// error, not blank frames.
#include <gif_lib.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string output;  // stdout and stderr
};

// Runs the program through the shell, after `before` ("cd D &&", "A=b") if given.
// `fileSizeLimit` caps every file it writes, in bytes, as a full disk would: writes beyond it
// fail with EFBIG instead of ending the process.
Result RunCapture(const std::string& args, const std::string& before = "",
                  rlim_t fileSizeLimit = RLIM_INFINITY) {
    Result r;
    const std::string command = before + " " + VESTRIMO_CAPTURE + " " + args;
    int fds[2];
    if (pipe(fds) != 0) {
        return r;
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        r.output.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int wait = 0;
    waitpid(child, &wait, 0);
    r.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    return r;
}

// The names in a directory, sorted.
std::set<std::string> Names(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vestrimo-capture-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(CaptureTest, BadOptionsAndUnwritablePlacesEndWithStatus2) {
    std::FILE* file = std::fopen((dir / "file").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    struct Case {
        std::string args;
        std::string says;
    };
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
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(CaptureTest, HelpAndVersion) {
    const Result help = RunCapture("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.output, ::testing::StartsWith("usage: vestrimo-capture [--frames N]"));
    EXPECT_THAT(help.output, ::testing::HasSubstr("--version"));

    const Result version = RunCapture("--frames 3 --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "vestrimo-capture " VESTRIMO_VERSION "\n");
}

// The GIF must not be one of the frames, however the two paths are spelt; the run is refused
// before anything is made.
TEST_F(CaptureTest, GifThatIsAlsoAFrameIsRefused) {
    fs::create_directory(dir / "real");
    fs::create_directory_symlink(dir / "real", dir / "link");
    const std::string out = (dir / "out").string();
    struct Case {
        std::string args;
    };
    const Case cases[] = {
        {"--out " + out + " --gif " + out + "/frame-0001.png"},
        {"--frames 2 --gif " + out + "/./frame-0002.png --out " + out},
        {"--out " + out + "/ --gif " + out + "//frame-0001.png"},
        {"--out " + out + " --gif " + (dir / "real" / ".." / "out" / "frame-0001.png").string()},
        {"--out " + (dir / "link").string() + " --gif " + (dir / "real/frame-0001.png").string()},
        {"--out out --gif ../" + dir.filename().string() + "/out/frame-0001.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = RunCapture(c.args, "cd " + dir.string() + " &&");
        EXPECT_EQ(r.status, 2);
        EXPECT_THAT(r.output, ::testing::HasSubstr("is also a frame of --out"));
        EXPECT_FALSE(fs::exists(dir / "out"));
        EXPECT_TRUE(fs::is_empty(dir / "real"));
    }
    // A name that no frame of the run takes is fine.
    const Result r = RunCapture("--frames 1 --out " + out + " --gif " + out + "/frame-0002.png");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(Names(out), (std::set<std::string>{"frame-0001.png", "frame-0002.png"}));
}

// An environment in which Mesa makes no context of the version asked for: the run fails with
// one line naming the step, and writes nothing.
TEST_F(CaptureTest, NoOpenGLContextIsAnError) {
    const fs::path out = dir / "out";
    const Result r =
        RunCapture("--frames 3 --out " + out.string() + " --gif " + (dir / "run.gif").string(),
                   "MESA_GL_VERSION_OVERRIDE=0.1");
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.output, ::testing::MatchesRegex(
                              "vestrimo-capture: no OpenGL context: wglCreateContext: [^\n]+\n"));
    EXPECT_EQ(Names(dir), std::set<std::string>{"out"});
    EXPECT_TRUE(fs::is_empty(out));
}

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A file that cannot be written whole (here: the file size limit, as a full disk) stops the
// run at once with status 2 and a message naming the file and the cause; the temporary file
// is gone and whatever stood at the path before is kept.
TEST_F(CaptureTest, FailedWriteLeavesNothingBehind) {
    // The outputs are the same on every run; a run without a limit gives their sizes.
    const fs::path reference = dir / "reference";
    fs::create_directory(reference);
    ASSERT_EQ(RunCapture("--frames 3 --out " + reference.string() + " --gif " +
                         (reference / "run.gif").string())
                  .status,
              0);
    const auto pngSize = fs::file_size(reference / "frame-0001.png");
    const auto gifSize = fs::file_size(reference / "run.gif");

    const fs::path out = dir / "out";
    const fs::path gif = dir / "run.gif";
    struct Case {
        std::string name;
        std::string args;
        rlim_t limit;
        fs::path failing;
    };
    // One byte short: the last bytes reach the file only when the stream is closed, so it is
    // the close that fails.
    const Case cases[] = {
        {"PNG, closing", "--frames 3 --out " + out.string(), pngSize - 1, out / "frame-0001.png"},
        {"PNG, writing", "--frames 3 --out " + out.string(), 100, out / "frame-0001.png"},
        {"PNG before the GIF", "--frames 3 --out " + out.string() + " --gif " + gif.string(),
         pngSize - 1, out / "frame-0001.png"},
        {"GIF, closing", "--frames 3 --gif " + gif.string(), gifSize - 1, gif},
        {"GIF, first frame", "--frames 3 --gif " + gif.string(), 100, gif},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directory(out);
        {
            std::ofstream(out / "frame-0001.png") << "old";
            std::ofstream(gif) << "old";
        }
        const Result r = RunCapture(c.args, "", c.limit);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.output, "vestrimo-capture: cannot write " + c.failing.string() + ": " +
                                std::strerror(EFBIG) + "\n");
        EXPECT_EQ(Names(out), std::set<std::string>{"frame-0001.png"});
        // Compared, not printed: a PNG would fill the screen.
        EXPECT_TRUE(Contents(out / "frame-0001.png") == "old") << "the old frame was replaced";
        EXPECT_TRUE(Contents(gif) == "old") << "the old GIF was replaced";
        EXPECT_EQ(Names(dir), (std::set<std::string>{"out", "reference", "run.gif"}));
        fs::remove_all(out);
        fs::remove(gif);
    }
}

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // top row first
    const unsigned char* At(int x, int y) const { return &rgb[(std::size_t(y) * width + x) * 3]; }
};

Image ReadPng(const fs::path& path) {
    Image image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        ADD_FAILURE() << path << ": " << png.message;
        return image;
    }
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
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
        const ColorMapObject* map =
            image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
        ASSERT_NE(map, nullptr);
        std::size_t differing = 0;
        for (int y = 0; y < 559; ++y) {
            for (int x = 0; x < 750; ++x) {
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
