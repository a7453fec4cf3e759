// Version information and manifest settings of the executable.
#include "res/resource_data.h"

namespace {

// Defines the constant version and manifest records from which ResourceScript and ManifestXml
// write their texts.
constexpr DWORD VS_FF_DEBUG = 0x00000001;
constexpr DWORD VOS_NT_WINDOWS32 = 0x00040004;
constexpr DWORD VFT_APP = 0x00000001;

const VersionInformation::Entry versionStrings[] = {
    {"CompanyName", "Vestrimo"},
    {"FileDescription", "Vestrimo"},
    {"FileVersion", "1.0.0.1"},
    {"InternalName", "Vestrimo.exe"},
    {"LegalCopyright", "Copyright (C) 2026 the Vestrimo authors"},
    {"OriginalFilename", "Vestrimo.exe"},
    {"ProductName", "Vestrimo"},
    {"ProductVersion", "1.0.0.1"},
};

}  // namespace

// The numeric versions and the version strings above must change together. "040904B0" joins
// language 0x0409 and code page 0x04B0, which is 1200, so it must agree with the last two values.
const VersionInformation versionInformation = {
    {1, 0, 0, 1},
    {1, 0, 0, 1},
    0x3F,
    VS_FF_DEBUG,
    VOS_NT_WINDOWS32,
    VFT_APP,
    0,
    "040904B0",
    versionStrings,
    static_cast<int>(sizeof versionStrings / sizeof versionStrings[0]),
    0x0409,
    1200,
};

const ApplicationManifest applicationManifest = {"asInvoker", FALSE, TRUE};
