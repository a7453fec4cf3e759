// Scene::Load against the fscanf reader, field by field, on thousands of generated files:
// valid ones in every layout, and truncated, mutated and run-together ones, with signs,
// exponents, hexadecimal floats, infinities, NaNs and counts the file cannot hold. Also runs
// every file of the fuzzing seed corpus.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "scene/scene.h"
#include "tests/io/file_helpers.h"
#include "tests/io/reference_load.h"

namespace {

// These formats repeat those in ReferenceLoad and must change along with them, or the generated
// files no longer follow what the reader expects.
const char* const CAMERA_COUNT = "<Cameras> %d </Cameras>\n";
const char* const LIGHT_COUNT = "<Lights> %d </Lights>\n";
const char* const CAMERA = "<Cam>%f, %f, %f - %f, %f, %f</Cam>\n";
// In the order of ReferenceLoad's calls for one light.
const char* const LIGHT_BLOCK[] = {"<Light>\n<Position>%f, %f, %f</Position>\n",
                                   "<Index>%d</Index>\n",
                                   "<Enabled>%d</Enabled>\n",
                                   "<Direction>%f, %f, %f</Direction>\n",
                                   "<Specular>%f, %f, %f, %f</Specular>\n",
                                   "<Diffuse>%f, %f, %f, %f</Diffuse>\n",
                                   "<Ambient>%f, %f, %f, %f</Ambient>\n",
                                   "<Spot>%f, %f, %f, %f</Spot>\n",
                                   "<Attenuation>%f, %f, %f</Attenuation>\n"};

// Writes scene description text by filling in the reader's own formats, with the blanks and
// numbers chosen at random: mostly as Save writes them, often in other forms the reader
// takes, sometimes in forms it refuses.
class FileGenerator {
public:
    explicit FileGenerator(unsigned seed) : rng(seed) {}

    // Builds one file: camera count, camera lines, light count, light blocks. One file in three is
    // returned as built; the others also go through Mutate.
    std::string File() {
        // Some files keep to the written forms, some stray now and then, some often.
        const unsigned rates[] = {0, 20, 4};
        // Chosen anew for each file: 0 means no odd forms, 20 about one choice in twenty, 4 one in
        // four.
        oddOneIn = rates[Pick(3)];
        std::string text;
        // -1 leaves the choice to the lines below. One time in six the number comes from here and
        // can be one higher: up to 4 cameras instead of 3, or 3 lights instead of 2.
        const int cameras = Pick(6) == 0 ? static_cast<int>(Pick(5)) : -1;
        const int lights = Pick(6) == 0 ? static_cast<int>(Pick(4)) : -1;
        const unsigned cameraLines = cameras >= 0 ? cameras : Pick(4);
        const unsigned lightBlocks = lights >= 0 ? lights : Pick(3);
        Fill(text, CAMERA_COUNT, Count(cameraLines));
        for (unsigned i = 0; i < cameraLines; ++i) {
            Fill(text, CAMERA);
        }
        Fill(text, LIGHT_COUNT, Count(lightBlocks));
        for (unsigned i = 0; i < lightBlocks; ++i) {
            for (const char* line : LIGHT_BLOCK) {
                Fill(text, line);
            }
        }
        return Pick(3) == 0 ? text : Mutate(text);
    }

private:
    std::mt19937 rng;
    unsigned oddOneIn = 0;

    // n must not be 0, as it is the divisor.
    unsigned Pick(unsigned n) { return rng() % n; }

    // The test for 0 comes first, which keeps Pick from dividing by zero.
    bool Odd() { return oddOneIn != 0 && Pick(oddOneIn) == 0; }

    template <std::size_t N>
    const char* OneOf(const char* const (&choices)[N]) {
        return choices[Pick(N)];
    }

    // Usually the number of lines that follow; now and then one that does not fit them.
    std::string Count(unsigned lines) {
        // Some are read only in part: from "1.5", %d takes 1 and leaves ".5", so the closing tag
        // does not match and the next scan starts at ".5". Others, such as "7", are valid numbers
        // that do not fit the lines.
        static const char* const odd[] = {
            "-1",  "4294967295", "+2",  "02",  "1000", "7",  "99999999999999999999",
            "0x1", "-0",         "1.5", "2e1", " 3",   "\n1"};
        return Odd() ? OneOf(odd) : std::to_string(lines);
    }

    std::string Blank(char written) {
        // Whitespace in a scanf format matches any run of it, even none, so these runs are valid
        // where the format has a blank. That is why one in four is drawn from here even in files
        // without odd forms.
        static const char* const runs[] = {"", " ", "\n", "\r\n", "\t", "  \n \n", "\v\f", " \r"};
        return Odd() || Pick(4) == 0 ? OneOf(runs) : std::string(1, written);
    }

    std::string Float() {
        // Covers signs, hexadecimal, values too large or too small for a float, and text that
        // breaks off inside a number, such as "1e+". "3.4028236e38" lies just past the point where
        // rounding gives infinity instead of the largest float. "1,5" supplies a comma of its own,
        // so the numbers after it move along by one field.
        static const char* const odd[] = {"+1.5",
                                          "-0",
                                          "1e5",
                                          "1E-3",
                                          "-.5",
                                          "5.",
                                          "0x1.8p1",
                                          "0X.8P-2",
                                          "0x1p-149",
                                          "0x",
                                          "inf",
                                          "-Infinity",
                                          "INFINITE",
                                          "nan",
                                          "-NaN",
                                          "nan(1)",
                                          "1e40",
                                          "-1e-50",
                                          "1.2.3",
                                          "1e",
                                          "1e+",
                                          ".",
                                          "-",
                                          "+",
                                          "e5",
                                          "0000001.25",
                                          "1,5",
                                          "3.4028236e38",
                                          "123456789012345678901234567890"};
        if (Odd()) {
            // %f skips whitespace before a number, so the extra blank does not make it invalid.
            return (Pick(4) == 0 ? Blank(' ') : "") + OneOf(odd);
        }
        char text[64];
        const float scale[] = {1.0f, 100.0f, 1e-3f, 1e6f};
        // Pick gives 0 to 2000000, mapped to -1 to 1 and then scaled: 500000 gives -0.5, or
        // -50.000 at scale 100. At scale 1e-3 a small negative value prints as "-0.000", which
        // tests the sign of zero.
        const float v = (static_cast<float>(Pick(2000001)) / 1000000.0f - 1.0f) * scale[Pick(4)];
        std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
        return text;
    }

    std::string Int() {
        // Includes numbers just outside the range of a 32-bit int, and "x" and "-", where no
        // number can be read.
        static const char* const odd[] = {
            "-1",  "+3", "007", "4294967296", "-2147483649", "99999999999999999999",
            "1.5", "x",  "-",   " 12"};
        return Odd() ? OneOf(odd) : std::to_string(static_cast<int>(Pick(20)) - 5);
    }

    // Fills a reader format: plain characters as they are, a blank or line end as some
    // whitespace, %d and %f as numbers (the first %d as count, when given).
    void Fill(std::string& text, const char* format, const std::string& count = "") {
        // Without a count this starts as true, so each %d gets a random Int.
        bool countUsed = count.empty();
        for (const char* f = format; *f != '\0'; ++f) {
            if (*f == '%') {
                // Moves on to the conversion letter; the formats here use only %d and %f, without
                // widths.
                ++f;
                if (*f == 'd' && !countUsed) {
                    text += count;
                    countUsed = true;
                } else {
                    text += *f == 'd' ? Int() : Float();
                }
            } else if (*f == ' ' || *f == '\n') {
                text += Blank(*f);
            } else {
                text += *f;
            }
        }
    }

    // Makes one to three edits, each at a random place in the text the previous edit left.
    std::string Mutate(std::string text) {
        static const char alphabet[] = " \n\r\t,-+.0123456789e<>/CamLightsx";
        const unsigned edits = 1 + Pick(3);
        // An edit can empty the text, and Pick(0) would then divide by zero.
        for (unsigned e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = Pick(static_cast<unsigned>(text.size()));
            switch (Pick(8)) {
                case 0:
                    text.resize(at);
                    break;
                case 1:
                    text.erase(at, 1 + Pick(4));
                    break;
                case 2:
                    // The - 1 leaves out the string's terminating null.
                    text.insert(at, 1, alphabet[Pick(sizeof alphabet - 1)]);
                    break;
                case 3:
                    text[at] = alphabet[Pick(sizeof alphabet - 1)];
                    break;
                case 4:
                    // Repeats up to 40 characters in place: "abc" with two characters taken at 1
                    // becomes "abcbc".
                    text.insert(at, text.substr(at, 1 + Pick(40)));
                    break;
                case 5: {
                    const std::size_t comma = text.find(',', at);
                    if (comma != std::string::npos) {
                        // The formats have no blank before a comma, so "1.000 , 2.000" ends the
                        // scan after the first number. Without a comma from here on, the text
                        // stays as it is.
                        text.insert(comma, " ");
                    }
                    break;
                }
                case 6:
                    // Runs all lines together, which the formats still accept, as their line ends
                    // also match nothing.
                    std::erase(text, '\n');
                    break;
                default:
                    // A character before "<Cameras>" makes the first scan fail at once, so the
                    // scene's own count is used.
                    text.insert(0, 1, alphabet[Pick(sizeof alphabet - 1)]);
                    break;
            }
        }
        return text;
    }
};

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (static_cast<unsigned char>(c) < ' ') {
            out += "\\x" + std::to_string(static_cast<unsigned char>(c));
        } else {
            out += c;
        }
    }
    return out;
}

// Frees the arrays whenever a scene goes out of scope, also after a failed expectation.
struct TestScene : Scene {
    ~TestScene() { Release(); }
};

// Loads fileName both ways into equal scenes and names the first difference.
void ExpectSameAsReference(const std::string& fileName) {
    for (int kind = 0; kind < LOAD_TARGET_KINDS; ++kind) {
        SCOPED_TRACE(kind == 0 ? "into a new scene" : "into a scene with arrays");
        TestScene ours;
        TestScene reference;
        const LoadComparison c = LoadBothWays(fileName.c_str(), kind, ours, reference);

        // EXPECT rather than ASSERT, so one file shows all its disagreements. The replaced flags
        // add what SceneDifference cannot see: with a count of 0 it compares no records, whether
        // or not the old array was kept.
        EXPECT_EQ(c.ours, c.reference);
        EXPECT_EQ(SceneDifference(ours, reference), "");
        EXPECT_EQ(c.oursReplacedCameras, c.referenceReplacedCameras);
        EXPECT_EQ(c.oursReplacedLights, c.referenceReplacedLights);
    }
}

TEST(SceneFileDifferentialTest, LoadMatchesTheFscanfReaderOnGeneratedFiles) {
    TempDir dir;
    const std::string path = dir.File("generated.txt");
    // The fixed seed makes a run repeatable, so a failing file comes up again at the same number.
    FileGenerator generator(1216);
    for (int i = 0; i < 4000; ++i) {
        const std::string text = generator.File();
        WriteFile(path, text);
        // Puts the file's text into any failure message, since the next pass overwrites the file.
        SCOPED_TRACE("file " + std::to_string(i) + ":\n" + Escaped(text));
        ExpectSameAsReference(path);
        // Stops at the first file that fails, so that its text is not buried under later ones.
        if (HasFailure()) {
            return;
        }
    }
}

TEST(SceneFileDifferentialTest, LoadMatchesTheFscanfReaderOnTheSeedCorpus) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VESTRIMO_IO_CORPUS)) {
        SCOPED_TRACE(entry.path().string());
        ExpectSameAsReference(entry.path().string());
        ++files;
    }
    // Without this, an empty corpus directory would pass with nothing compared.
    EXPECT_GT(files, 0) << "no seed files in " << VESTRIMO_IO_CORPUS;
}

}  // namespace
