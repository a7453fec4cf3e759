// vestrimo_rc: writes the Windows resource script and manifest of Vestrimo.exe into a folder,
// next to which a Windows build puts resource.h and the icon file.
//
// Usage: vestrimo_rc OUTPUT_DIR
#include <cstdio>
#include <fstream>
#include <string>

#include "res/resource_script.h"

namespace {

bool Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const char* manifest = "Vestrimo.exe.manifest";
    if (!Write(dir + "/vestrimo.rc", ResourceScript("vestrimo.ico", manifest)) ||
        !Write(dir + "/" + manifest, ManifestXml())) {
        std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], dir.c_str());
        return 1;
    }
    return 0;
}
