// The scene description file: a scene's cameras and lights as tagged lines of text.
// Save writes every number with a full stop and three decimals whatever the locale, and never
// destroys the old file when it fails. Load accepts exactly what the C library's formatted
// input accepts with the same formats, and changes the scene only once the file is read.
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "io/file_writer.h"
#include "io/text_printer.h"
#include "io/text_scanner.h"
#include "scene/scene.h"

namespace {

const char* const CAMERA_COUNT_LINE = "<Cameras> %d </Cameras>\n";
const char* const LIGHT_COUNT_LINE = "<Lights> %d </Lights>\n";

const char* const CAMERA_OUT = "<Cam>%.3f, %.3f, %.3f - %.3f, %.3f, %.3f</Cam>\n";
const char* const LIGHT_START_OUT = "<Light>\n<Position>%.3f, %.3f, %.3f</Position>\n";
const char* const INDEX_LINE = "<Index>%d</Index>\n";
const char* const ENABLED_LINE = "<Enabled>%d</Enabled>\n";
const char* const DIRECTION_OUT = "<Direction>%.3f, %.3f, %.3f</Direction>\n";
const char* const SPECULAR_OUT = "<Specular>%.3f, %.3f, %.3f, %.3f</Specular>\n";
const char* const DIFFUSE_OUT = "<Diffuse>%.3f, %.3f, %.3f, %.3f</Diffuse>\n";
const char* const AMBIENT_OUT = "<Ambient>%.3f, %.3f, %.3f, %.3f</Ambient>\n";
const char* const SPOT_OUT = "<Spot>%.3f, %.3f, %.3f, %.3f</Spot>\n";
const char* const ATTENUATION_OUT = "<Attenuation>%.3f, %.3f, %.3f</Attenuation>\n";

const char* const CAMERA_IN = "<Cam>%f, %f, %f - %f, %f, %f</Cam>\n";
const char* const LIGHT_START_IN = "<Light>\n<Position>%f, %f, %f</Position>\n";
const char* const DIRECTION_IN = "<Direction>%f, %f, %f</Direction>\n";
const char* const SPECULAR_IN = "<Specular>%f, %f, %f, %f</Specular>\n";
const char* const DIFFUSE_IN = "<Diffuse>%f, %f, %f, %f</Diffuse>\n";
const char* const AMBIENT_IN = "<Ambient>%f, %f, %f, %f</Ambient>\n";
const char* const SPOT_IN = "<Spot>%f, %f, %f, %f</Spot>\n";
const char* const ATTENUATION_IN = "<Attenuation>%f, %f, %f</Attenuation>\n";

// The spot line has room for four numbers and a light holds two; the other two are written
// as 0 and ignored when read.
const float SPOT_SPARE = 0.0f;

const std::size_t WRITE_CHUNK = 1 << 16;

void PrintLight(TextPrinter& out, const Light& l) {
    out.Print(LIGHT_START_OUT, {l.position[0], l.position[1], l.position[2]});
    out.Print(INDEX_LINE, {l.index});
    out.Print(ENABLED_LINE, {l.enabled});
    out.Print(DIRECTION_OUT, {l.direction[0], l.direction[1], l.direction[2]});
    out.Print(SPECULAR_OUT, {l.specular[0], l.specular[1], l.specular[2], l.specular[3]});
    out.Print(DIFFUSE_OUT, {l.diffuse[0], l.diffuse[1], l.diffuse[2], l.diffuse[3]});
    out.Print(AMBIENT_OUT, {l.ambient[0], l.ambient[1], l.ambient[2], l.ambient[3]});
    out.Print(SPOT_OUT, {l.spot[0], l.spot[1], SPOT_SPARE, SPOT_SPARE});
    out.Print(ATTENUATION_OUT, {l.attenuation[0], l.attenuation[1], l.attenuation[2]});
}

void ScanLight(TextScanner& in, Light& l) {
    float spare[2] = {0.0f, 0.0f};
    in.Scan(LIGHT_START_IN, &l.position[0], &l.position[1], &l.position[2]);
    in.Scan(INDEX_LINE, &l.index);
    in.Scan(ENABLED_LINE, &l.enabled);
    in.Scan(DIRECTION_IN, &l.direction[0], &l.direction[1], &l.direction[2]);
    in.Scan(SPECULAR_IN, &l.specular[0], &l.specular[1], &l.specular[2], &l.specular[3]);
    in.Scan(DIFFUSE_IN, &l.diffuse[0], &l.diffuse[1], &l.diffuse[2], &l.diffuse[3]);
    in.Scan(AMBIENT_IN, &l.ambient[0], &l.ambient[1], &l.ambient[2], &l.ambient[3]);
    in.Scan(SPOT_IN, &l.spot[0], &l.spot[1], &spare[0], &spare[1]);
    in.Scan(ATTENUATION_IN, &l.attenuation[0], &l.attenuation[1], &l.attenuation[2]);
}

// Scans a count line into count, which keeps its value when the line does not match. False
// when the file gives a count it cannot describe: more elements than it has bytes (a count
// of -1 reads as 4294967295).
bool ScanCount(TextScanner& in, const char* format, std::size_t fileSize, unsigned int& count) {
    int read = static_cast<int>(count);
    if (in.Scan(format, &read) == 1) {
        count = static_cast<unsigned int>(read);
        return count <= fileSize;
    }
    return true;
}

// The whole file, read as it stands. False when it cannot be opened or a read fails (a
// directory opens, but cannot be read).
bool ReadWholeFile(const char* fileName, std::vector<char>& text) {
    std::FILE* file = fileName != nullptr ? std::fopen(fileName, "r") : nullptr;
    if (file == nullptr) {
        return false;
    }
    struct stat st {};
    const bool sized = fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode);
    text.resize(sized ? static_cast<std::size_t>(st.st_size) + 1 : WRITE_CHUNK);
    std::size_t used = 0;
    for (;;) {
        if (used == text.size()) {
            text.resize(text.size() * 2);
        }
        const std::size_t n = std::fread(text.data() + used, 1, text.size() - used, file);
        if (n == 0) {
            break;
        }
        used += n;
    }
    text.resize(used);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

}  // namespace

int Scene::Save(const char* fileName) {
    FileWriter file;
    if (file.Open(fileName) == 0) {
        return 0;
    }
    TextPrinter out;
    out.text.reserve(WRITE_CHUNK + WRITE_CHUNK / 4);
    auto flushFull = [&] {
        if (out.text.size() >= WRITE_CHUNK) {
            file.Write(out.text.data(), out.text.size());
            out.text.clear();
        }
    };
    out.Print(CAMERA_COUNT_LINE, {static_cast<int>(cameraCount)});
    for (unsigned int i = 0; i < cameraCount; ++i) {
        const Camera& c = cameras[i];
        out.Print(CAMERA_OUT, {c.position.x, c.position.y, c.position.z, c.roll, c.pitch, c.yaw});
        flushFull();
    }
    out.Print(LIGHT_COUNT_LINE, {static_cast<int>(lightCount)});
    for (unsigned int i = 0; i < lightCount; ++i) {
        PrintLight(out, lights[i]);
        flushFull();
    }
    file.Write(out.text.data(), out.text.size());
    return file.Commit();
}

int Scene::Load(const char* fileName) {
    std::vector<char> text;
    if (!ReadWholeFile(fileName, text)) {
        return 0;
    }
    TextScanner in(text.data(), text.data() + text.size());

    // Everything is read into new arrays first, so that a file refused half way (or an
    // allocation that fails) leaves the scene as it was.
    unsigned int newCameraCount = cameraCount;
    if (!ScanCount(in, CAMERA_COUNT_LINE, text.size(), newCameraCount)) {
        return 0;
    }
    std::unique_ptr<Camera[]> newCameras;
    if (newCameraCount != 0) {
        newCameras.reset(new Camera[newCameraCount]);
        for (unsigned int i = 0; i < newCameraCount; ++i) {
            Camera& c = newCameras[i];
            in.Scan(CAMERA_IN, &c.position.x, &c.position.y, &c.position.z, &c.roll, &c.pitch,
                    &c.yaw);
        }
    }
    unsigned int newLightCount = lightCount;
    if (!ScanCount(in, LIGHT_COUNT_LINE, text.size(), newLightCount)) {
        return 0;
    }
    std::unique_ptr<Light[]> newLights;
    if (newLightCount != 0) {
        newLights.reset(new Light[newLightCount]);
        for (unsigned int i = 0; i < newLightCount; ++i) {
            ScanLight(in, newLights[i]);
        }
    }

    // A count of 0 leaves the array that was there in place; the scene still owns it and
    // Release frees it. A new array replaces (and frees) the old one.
    cameraCount = newCameraCount;
    if (newCameras) {
        delete[] cameras;
        cameras = newCameras.release();
        // Rendering needs the current camera to be one of the new ones.
        if (currentCamera >= cameraCount) {
            currentCamera = 0;
        }
    }
    lightCount = newLightCount;
    if (newLights) {
        delete[] lights;
        lights = newLights.release();
    }
    return 1;
}
