// Pins every Mesa driver module (*_dri.so) loaded so far, so that no dlclose unloads it.
#include "tests/support/gl_driver.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

int CollectDrivers(dl_phdr_info* info, size_t, void* data) {
    static const char suffix[] = "_dri.so";
    const std::size_t length = std::strlen(info->dlpi_name);
    const std::size_t suffixLength = sizeof suffix - 1;
    if (length > suffixLength &&
        std::strcmp(info->dlpi_name + length - suffixLength, suffix) == 0) {
        static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
    }
    return 0;
}

}  // namespace

void KeepGlDriverLoaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(CollectDrivers, &drivers);
    for (const std::string& driver : drivers) {
        // RTLD_NOLOAD: only a module already loaded; the handle is kept on purpose.
        dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}
