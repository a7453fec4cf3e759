// The reference reader: the C library's fscanf, one call per line format, straight into new
// camera and light records, as simple as the file format allows.
#include "tests/io/reference_load.h"

#include <cstdio>
#include <cstring>

namespace {

unsigned Bits(float f) {
    unsigned u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Reports the first element that differs, or an empty string. Nine significant digits tell any two
// different finite floats apart, and the hexadecimal bits do the same for NaNs.
std::string Floats(const char* name, const float* a, const float* b, int n) {
    for (int i = 0; i < n; ++i) {
        if (Bits(a[i]) != Bits(b[i])) {
            char text[160];
            std::snprintf(text, sizeof text, "%s[%d]: %.9g (0x%08x) vs %.9g (0x%08x)", name, i,
                          a[i], Bits(a[i]), b[i], Bits(b[i]));
            return text;
        }
    }
    return "";
}

// Takes long long so that int fields and unsigned counts both keep their value in the message: a
// count of 4294967295 is not printed as -1.
std::string Ints(const char* name, long long a, long long b) {
    if (a == b) {
        return "";
    }
    return std::string(name) + ": " + std::to_string(a) + " vs " + std::to_string(b);
}

std::string CameraDifference(const Camera& a, const Camera& b) {
    // The order must match the label below, as the message gives only an index: [3] is roll. The
    // view matrix is compared only when these six agree.
    const float pa[6] = {a.position.x, a.position.y, a.position.z, a.roll, a.pitch, a.yaw};
    const float pb[6] = {b.position.x, b.position.y, b.position.z, b.roll, b.pitch, b.yaw};
    std::string d = Floats("x y z roll pitch yaw", pa, pb, 6);
    return d.empty() ? Floats("view", a.view.m, b.view.m, 16) : d;
}

std::string LightDifference(const Light& a, const Light& b) {
    std::string d;
    // The whole list is built before the loop starts, so every comparison runs, and the loop keeps
    // the first that is not empty.
    for (std::string part :
         {Ints("enabled", a.enabled, b.enabled), Ints("index", a.index, b.index),
          Floats("position", a.position, b.position, 3),
          Floats("direction", a.direction, b.direction, 3),
          Floats("ambient", a.ambient, b.ambient, 4), Floats("diffuse", a.diffuse, b.diffuse, 4),
          Floats("specular", a.specular, b.specular, 4), Floats("spot", a.spot, b.spot, 2),
          Floats("attenuation", a.attenuation, b.attenuation, 3),
          Floats("matrix", a.matrix.m, b.matrix.m, 16)}) {
        if (d.empty()) {
            d = part;
        }
    }
    return d;
}

}  // namespace

// Fills new arrays and touches the scene only after the last read, so each return of 0 leaves it
// unchanged. Results of the record scans are not checked: a field that does not convert keeps what
// it held after new[], and the load still returns 1.
int ReferenceLoad(Scene& scene, const char* fileName) {
    std::FILE* f = std::fopen(fileName, "r");
    if (f == nullptr) {
        return 0;
    }
    std::fseek(f, 0, SEEK_END);
    const unsigned long size = static_cast<unsigned long>(std::ftell(f));
    std::rewind(f);

    // Starts from the scene's own count, which fscanf leaves alone when no number is read. A scene
    // with 2 cameras then still gets a new array of 2.
    int count = static_cast<int>(scene.cameraCount);
    // A result of 1 means that the number was read, not that the closing tag matched. As unsigned,
    // -1 becomes 4294967295, so the size check covers negative counts too.
    if (std::fscanf(f, "<Cameras> %d </Cameras>\n", &count) == 1 &&
        static_cast<unsigned>(count) > size) {
        std::fclose(f);
        return 0;
    }
    const unsigned cameraCount = static_cast<unsigned>(count);
    Camera* cameras = cameraCount != 0 ? new Camera[cameraCount] : nullptr;
    for (unsigned i = 0; i < cameraCount; ++i) {
        Camera& c = cameras[i];
        // Scanning stops at the first character that does not fit, and the next call goes on from
        // there, so one bad line can affect the records after it.
        std::fscanf(f, "<Cam>%f, %f, %f - %f, %f, %f</Cam>\n", &c.position.x, &c.position.y,
                    &c.position.z, &c.roll, &c.pitch, &c.yaw);
    }

    count = static_cast<int>(scene.lightCount);
    if (std::fscanf(f, "<Lights> %d </Lights>\n", &count) == 1 &&
        static_cast<unsigned>(count) > size) {
        // The scene does not own the new cameras yet, so they are freed here.
        delete[] cameras;
        std::fclose(f);
        return 0;
    }
    const unsigned lightCount = static_cast<unsigned>(count);
    Light* lights = lightCount != 0 ? new Light[lightCount] : nullptr;
    for (unsigned i = 0; i < lightCount; ++i) {
        Light& l = lights[i];
        // The Spot line holds four numbers; the last two are read to get past them and then
        // dropped.
        float spare[2];
        std::fscanf(f, "<Light>\n<Position>%f, %f, %f</Position>\n", &l.position[0], &l.position[1],
                    &l.position[2]);
        std::fscanf(f, "<Index>%d</Index>\n", &l.index);
        std::fscanf(f, "<Enabled>%d</Enabled>\n", &l.enabled);
        std::fscanf(f, "<Direction>%f, %f, %f</Direction>\n", &l.direction[0], &l.direction[1],
                    &l.direction[2]);
        std::fscanf(f, "<Specular>%f, %f, %f, %f</Specular>\n", &l.specular[0], &l.specular[1],
                    &l.specular[2], &l.specular[3]);
        std::fscanf(f, "<Diffuse>%f, %f, %f, %f</Diffuse>\n", &l.diffuse[0], &l.diffuse[1],
                    &l.diffuse[2], &l.diffuse[3]);
        std::fscanf(f, "<Ambient>%f, %f, %f, %f</Ambient>\n", &l.ambient[0], &l.ambient[1],
                    &l.ambient[2], &l.ambient[3]);
        std::fscanf(f, "<Spot>%f, %f, %f, %f</Spot>\n", &l.spot[0], &l.spot[1], &spare[0],
                    &spare[1]);
        std::fscanf(f, "<Attenuation>%f, %f, %f</Attenuation>\n", &l.attenuation[0],
                    &l.attenuation[1], &l.attenuation[2]);
    }
    std::fclose(f);

    // A count of 0 is stored too, but the old array and currentCamera then stay as they were.
    scene.cameraCount = cameraCount;
    if (cameras != nullptr) {
        delete[] scene.cameras;
        scene.cameras = cameras;
        if (scene.currentCamera >= cameraCount) {
            scene.currentCamera = 0;
        }
    }
    scene.lightCount = lightCount;
    if (lights != nullptr) {
        delete[] scene.lights;
        scene.lights = lights;
    }
    return 1;
}

// Counts come first because the loops use a's counts to index both scenes' arrays.
std::string SceneDifference(const Scene& a, const Scene& b) {
    std::string d = Ints("cameraCount", a.cameraCount, b.cameraCount);
    if (d.empty()) {
        d = Ints("lightCount", a.lightCount, b.lightCount);
    }
    if (d.empty()) {
        d = Ints("currentCamera", a.currentCamera, b.currentCamera);
    }
    for (unsigned i = 0; d.empty() && i < a.cameraCount; ++i) {
        d = CameraDifference(a.cameras[i], b.cameras[i]);
        if (!d.empty()) {
            d = "camera " + std::to_string(i) + " " + d;
        }
    }
    for (unsigned i = 0; d.empty() && i < a.lightCount; ++i) {
        d = LightDifference(a.lights[i], b.lights[i]);
        if (!d.empty()) {
            d = "light " + std::to_string(i) + " " + d;
        }
    }
    return d;
}

void PrepareLoadTarget(Scene& scene, int kind) {
    if (kind == 1) {
        scene.Alloc(2, 3, 1);
        // The last of two cameras, so a file with one camera makes ReferenceLoad reset the index
        // to 0.
        scene.currentCamera = 1;
        scene.cameras[1].SetPlacement(1, 2, 3, 4, 5, 6);
        scene.lights[2].index = 9;
    }
}

LoadComparison LoadBothWays(const char* fileName, int kind, Scene& ours, Scene& reference) {
    PrepareLoadTarget(ours, kind);
    PrepareLoadTarget(reference, kind);
    // Noted after the preparation, which may allocate. Afterwards the old pointers are only
    // compared, not followed, since loading may have deleted their arrays.
    const Camera* ourCameras = ours.cameras;
    const Light* ourLights = ours.lights;
    const Camera* referenceCameras = reference.cameras;
    const Light* referenceLights = reference.lights;
    LoadComparison c{};
    c.ours = ours.Load(fileName);
    c.reference = ReferenceLoad(reference, fileName);
    c.oursReplacedCameras = ours.cameras != ourCameras;
    c.referenceReplacedCameras = reference.cameras != referenceCameras;
    c.oursReplacedLights = ours.lights != ourLights;
    c.referenceReplacedLights = reference.lights != referenceLights;
    return c;
}
