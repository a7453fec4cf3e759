// The program's resources as data: each held once here, read by the platform layer through
// FindDialogResource/FindIconResource/FindManifestResource, and written out as a Windows
// resource script by the vestrimo_rc tool (res/make_rc.cpp).
#pragma once

#include "platform/windows_api/resource_formats.h"

// Version information, in the fields of a VERSIONINFO block.
struct VersionInformation {
    WORD fileVersion[4];
    WORD productVersion[4];
    DWORD fileFlagsMask;
    DWORD fileFlags;
    DWORD fileOs;
    DWORD fileType;
    DWORD fileSubtype;
    LPCSTR stringBlock;  // language and code page, as "040904B0"
    struct Entry {
        LPCSTR name;
        LPCSTR value;
    };
    const Entry* strings;
    int stringCount;
    WORD translationLanguage;
    WORD translationCodePage;
};

extern const DialogTemplate mainDialog;
extern const IconGroup appIcon;  // generated at build time by res/icon_generator.cpp
extern const VersionInformation versionInformation;
extern const ApplicationManifest applicationManifest;
// Language of every resource: U.S. English.
constexpr WORD RESOURCE_LANGUAGE = 0x0409;
