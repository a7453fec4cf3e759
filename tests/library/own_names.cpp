// A program of a user's that defines, in the global namespace, the names of the engine's own
// helpers, linked beside the whole engine: it must link (no "multiple definition") and each
// side must call its own. Saves and loads a scene, which runs the engine's helpers.
#include <cstdio>
#include <string>

#include "scene/scene.h"

// Emits no symbol of its own, but its name is part of OpenWriteTarget's signature, so the type has
// to exist here for that function to carry the clashing name.
struct WriteTarget {
    int fd = -1;
};

// A const object at namespace scope has internal linkage unless first declared extern, so this
// name tests lookup in this translation unit rather than the linker.
const char* const TEXT_LINE_END = "user";
int CloseFile(int fd) {
    return fd + 1;
}
// Returns false like the other bool file helpers below, so an engine call bound to one of them
// would see a failure and could upset the save or load in main.
bool CloseWritten(int) {
    return false;
}
bool FlushToDisk(int) {
    return false;
}
int OpenForReading(const char*) {
    return 4242;
}
long ReadSome(int, char*, std::size_t) {
    return -2;
}
long WriteSome(int, const char*, std::size_t) {
    return -2;
}
bool SeekTo(int, unsigned long long) {
    return false;
}
bool ResizeFile(int, unsigned long long) {
    return false;
}
void RemoveFile(const std::string&) {}
bool ReplaceWith(const std::string&, const std::string&) {
    return false;
}
std::string TemporaryName(const std::string&, unsigned long long) {
    return "user";
}
bool RegularFileSize(int, unsigned long long*) {
    return false;
}
// The comma operator stores 7 first and then yields true. The text pointers are not read, which
// lets main pass nullptr for both.
bool ParseFloat(const char*, const char*, bool, float* v) {
    return *v = 7.0f, true;
}
char* FormatFixed(char* first, char*, double, int) {
    return first;
}
int OpenWriteTarget(const char*, WriteTarget*) {
    return 0;
}

// The members are defined outside the class so that they are not inline: in-class bodies may be
// repeated across translation units, and a clash with the same names elsewhere could then link
// without an error.
class FileWriter {
public:
    int Open(const char* fileName);
    int Commit();
};
int FileWriter::Open(const char*) {
    return 0;
}
int FileWriter::Commit() {
    return 0;
}

class TextScanner {
public:
    explicit TextScanner(int descriptor);
    int Scan(const char* format, void* const* values);
    int fd;
};
TextScanner::TextScanner(int descriptor) : fd(descriptor) {}
int TextScanner::Scan(const char*, void* const*) {
    return -5;
}

class TextPrinter {
public:
    void Print(const char* format);
    std::string text;
};
void TextPrinter::Print(const char* format) {
    text += format;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SCENE_FILE\n", argv[0]);
        return 2;
    }
    int failures = 0;
    // Records a failure and carries on, so one run reports all the broken expectations; the count
    // decides the exit status.
    auto expect = [&](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "FAIL: %s\n", what);
            ++failures;
        }
    };

    Scene saved;
    saved.Alloc(2, 1, 0);
    saved.cameras[1].SetPlacement(1.5f, -2.25f, 3.0f, 10.0f, -26.5f, 90.0f);
    expect(saved.Save(argv[1]) == 1, "the engine saves a scene");
    Scene loaded;
    expect(loaded.Load(argv[1]) == 1, "the engine loads it back");
    // Exact comparison is fair here: -2.25 and -26.5 have short decimal forms and exact binary
    // ones.
    expect(loaded.cameraCount == 2 && loaded.cameras[1].position.y == -2.25f &&
               loaded.cameras[1].pitch == -26.5f,
           "the loaded scene is the saved one");
    saved.Release();
    loaded.Release();

    TextScanner scanner(3);
    TextPrinter printer;
    printer.Print("own");
    float v = 0.0f;
    // The operands of && run left to right, so ParseFloat has stored 7 in v before v is compared.
    expect(std::string(TEXT_LINE_END) == "user" && CloseFile(1) == 2 &&
               OpenForReading("x") == 4242 && scanner.Scan("", nullptr) == -5 &&
               printer.text == "own" && ParseFloat(nullptr, nullptr, false, &v) && v == 7.0f,
           "the program's own names are its own");
    return failures == 0 ? 0 : 1;
}
