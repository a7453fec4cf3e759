// The scene description file: a scene's cameras and lights as tagged lines of text.
// Save writes every number with a full stop and three decimals whatever the locale, and never
// destroys the old file when it fails (io/file_writer.h names the one case it cannot help: a
// file written in place whose old content cannot be written back). Load accepts exactly what
// the C library's formatted input accepts with the same formats, reads only as far as its
// scans go, and changes the scene only once the file is read and every array it asks for
// could be had.
#include <memory>
#include <new>

#include "io/file_writer.h"
#include "io/platform_file.h"
#include "io/text_printer.h"
#include "io/text_scanner.h"
#include "scene/scene.h"

namespace {

using vestrimo::detail::CloseFile;
using vestrimo::detail::FileWriter;
using vestrimo::detail::OpenForReading;
using vestrimo::detail::RegularFileSize;
using vestrimo::detail::TextPrinter;
using vestrimo::detail::TextScanner;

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
// when the file gives a count it cannot describe: more elements than a regular file has bytes
// (a count of -1 reads as 4294967295). Where the size is not known, the allocation decides.
bool ScanCount(TextScanner& in, const char* format, bool sized, unsigned long long fileSize,
               unsigned int& count) {
    int read = static_cast<int>(count);
    if (in.Scan(format, &read) == 1) {
        count = static_cast<unsigned int>(read);
        return !sized || count <= fileSize;
    }
    return true;
}

// A new array of count records, or none when the memory cannot be had.
template <typename T>
std::unique_ptr<T[]> NewArray(unsigned int count) {
    return std::unique_ptr<T[]>(new (std::nothrow) T[count]);
}

// Closes the file however Load leaves.
struct OpenFile {
    int fd;
    ~OpenFile() { CloseFile(fd); }
};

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
            file.WriteText(out.text.data(), out.text.size());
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
    file.WriteText(out.text.data(), out.text.size());
    return file.Commit();
}

int Scene::Load(const char* fileName) {
    const OpenFile file{fileName != nullptr ? OpenForReading(fileName) : -1};
    if (file.fd < 0) {
        return 0;
    }
    unsigned long long fileSize = 0;
    const bool sized = RegularFileSize(file.fd, &fileSize);
    TextScanner in(file.fd);

    // Everything is read into new arrays first, so that a file refused half way (or an
    // allocation that fails) leaves the scene as it was.
    unsigned int newCameraCount = cameraCount;
    if (!ScanCount(in, CAMERA_COUNT_LINE, sized, fileSize, newCameraCount)) {
        return 0;
    }
    std::unique_ptr<Camera[]> newCameras;
    if (newCameraCount != 0) {
        newCameras = NewArray<Camera>(newCameraCount);
        if (!newCameras) {
            return 0;
        }
        for (unsigned int i = 0; i < newCameraCount; ++i) {
            Camera& c = newCameras[i];
            in.Scan(CAMERA_IN, &c.position.x, &c.position.y, &c.position.z, &c.roll, &c.pitch,
                    &c.yaw);
        }
    }
    unsigned int newLightCount = lightCount;
    if (!ScanCount(in, LIGHT_COUNT_LINE, sized, fileSize, newLightCount)) {
        return 0;
    }
    std::unique_ptr<Light[]> newLights;
    if (newLightCount != 0) {
        newLights = NewArray<Light>(newLightCount);
        if (!newLights) {
            return 0;
        }
        for (unsigned int i = 0; i < newLightCount; ++i) {
            ScanLight(in, newLights[i]);
        }
    }
    // A file that could not be read to where the scans went (a directory, a disk error) is
    // not a file of this format.
    if (in.ReadFailed()) {
        return 0;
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
