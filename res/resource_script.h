// The program's resources written as a Windows resource script and manifest, from the same
// data this build links (res/*.cpp), so that a Windows build states nothing twice.
#pragma once

#include <string>

// The .rc text: icon, dialog template, version information and the manifest, in U.S. English.
// It names "resource.h", the icon file `iconFile` and the manifest file `manifestFile`.
std::string ResourceScript(const std::string& iconFile, const std::string& manifestFile);

// The application manifest as XML.
std::string ManifestXml();
