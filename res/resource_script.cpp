// Writes the resources of res/ in the syntax of the Windows resource compiler.
#include "res/resource_script.h"

#include <cstdio>
#include <sstream>

#include "platform/windows_api/winuser.h"
#include "res/resource.h"
#include "res/resource_data.h"

namespace {

// Turns the linked resource records into two texts, the .rc script and the manifest XML.
// ResourceScript writes the icon, dialog, controls, version data and manifest reference in turn,
// using Styles to name bit masks, Quoted to escape strings and ControlName for symbolic ids.
// ManifestXml works alone from applicationManifest, and the script refers to the manifest by file
// name instead of embedding that text. Both only read constant data and return a new string, so
// neither depends on the other having run.
struct StyleName {
    DWORD bits;
    const char* name;
};

// The style bits our resources use, by the names a resource script gives them.
const StyleName dialogStyles[] = {
    {DS_SETFONT, "DS_SETFONT"},
    {DS_FIXEDSYS, "DS_FIXEDSYS"},
    {WS_POPUP, "WS_POPUP"},
    {WS_CHILD, "WS_CHILD"},
    {WS_VISIBLE, "WS_VISIBLE"},
    {WS_CAPTION, "WS_CAPTION"},
    {WS_SYSMENU, "WS_SYSMENU"},
    {WS_THICKFRAME, "WS_THICKFRAME"},
    {WS_MINIMIZEBOX, "WS_MINIMIZEBOX"},
    {WS_MAXIMIZEBOX, "WS_MAXIMIZEBOX"},
};
// Kept out of dialogStyles because the low style bits mean different things for a dialog and for a
// static control; only the CONTROL lines try it.
const StyleName staticStyles[] = {{SS_BLACKFRAME, "SS_BLACKFRAME"}};
// Extended styles need their own table because the same bit has another meaning there: 0x40000 is
// WS_EX_APPWINDOW here but WS_THICKFRAME in an ordinary style.
const StyleName exStyles[] = {{WS_EX_APPWINDOW, "WS_EX_APPWINDOW"}};

// Names are taken out of the mask one by one and whatever remains is appended as hex, so no bit is
// lost. WS_POPUP | WS_VISIBLE | 0x4 gives "WS_POPUP | WS_VISIBLE | 0x4".
template <std::size_t N>
std::string Styles(DWORD style, const StyleName (&names)[N], const StyleName* more = nullptr,
                   std::size_t moreCount = 0) {
    std::string text;
    DWORD left = style;
    auto add = [&](const StyleName& name) {
        // Multi-bit values (SS_BLACKFRAME is 7) match only as a whole.
        if (name.bits != 0 && (left & name.bits) == name.bits) {
            text += (text.empty() ? "" : " | ") + std::string(name.name);
            // Clearing the matched bits stops a later entry from claiming them again and leaves
            // just the unnamed ones for the hex tail.
            left &= ~name.bits;
        }
    };
    // The extra table goes first, so its names claim their bits before the general ones are tried.
    for (std::size_t i = 0; i < moreCount; ++i) {
        add(more[i]);
    }
    for (const StyleName& name : names) {
        add(name);
    }
    // A style of 0 matches no name and is written as "0x0", so the statement never lacks its
    // operand.
    if (left != 0 || text.empty()) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(left));
        text += (text.empty() ? "" : " | ") + std::string(hex);
    }
    return text;
}

// A quote inside a resource string is written twice: say "hi" becomes "say ""hi""". Null gives an
// empty pair of quotes.
std::string Quoted(const char* text) {
    std::string quoted = "\"";
    for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c) {
        quoted += *c == '"' ? std::string("\"\"") : std::string(1, *c);
    }
    return quoted + "\"";
}

// Formats in a stream of its own, so the numbers stay decimal even while the caller's stream is
// set to hex.
std::string Version(const WORD (&parts)[4], const char* separator) {
    std::ostringstream text;
    text << parts[0] << separator << parts[1] << separator << parts[2] << separator << parts[3];
    return text.str();
}

// Null means the id has no symbolic name; the caller then writes the number.
const char* ControlName(int id) {
    return id == IDC_RENDER_HOST ? "IDC_RENDER_HOST" : nullptr;
}

}  // namespace

std::string ResourceScript(const std::string& iconFile, const std::string& manifestFile) {
    std::ostringstream rc;
    rc << "// Resources of Vestrimo.exe, written by vestrimo_rc from res/; edit those, not this.\n"
       << "#include \"resource.h\"\n#include <windows.h>\n\n"
       << "LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US\n\n";

    rc << "IDR_APP_ICON ICON " << Quoted(iconFile.c_str()) << "\n\n";

    const DialogTemplate& d = mainDialog;
    // The casts make italic and charset print as numbers even if their fields are character types.
    // std::hex stays in force until std::dec, without which a control width of 16 below would be
    // written as 10.
    rc << "IDD_MAIN_DIALOG DIALOGEX " << d.x << ", " << d.y << ", " << d.cx << ", " << d.cy
       << "\nSTYLE " << Styles(d.style, dialogStyles) << "\nEXSTYLE " << Styles(d.exStyle, exStyles)
       << "\nCAPTION " << Quoted(d.caption) << "\nFONT " << d.pointSize << ", "
       << Quoted(d.typeface) << ", " << d.weight << ", " << static_cast<int>(d.italic) << ", 0x"
       << std::hex << static_cast<int>(d.charset) << std::dec << "\nBEGIN\n";
    for (int i = 0; i < d.itemCount; ++i) {
        const DialogItemTemplate& item = d.items[i];
        const char* name = ControlName(item.id);
        rc << "    CONTROL " << Quoted(item.title) << ", "
           << (name != nullptr ? name : std::to_string(item.id)) << ", " << Quoted(item.windowClass)
           << ", " << Styles(item.style, dialogStyles, staticStyles, std::size(staticStyles))
           << ", " << item.x << ", " << item.y << ", " << item.cx << ", " << item.cy << "\n";
    }
    rc << "END\n\n";

    const VersionInformation& v = versionInformation;
    // One std::hex covers all the flag fields up to std::dec, so each needs its own 0x prefix.
    rc << std::hex << "VS_VERSION_INFO VERSIONINFO\n FILEVERSION " << Version(v.fileVersion, ",")
       << "\n PRODUCTVERSION " << Version(v.productVersion, ",") << "\n FILEFLAGSMASK 0x"
       << v.fileFlagsMask << "L\n FILEFLAGS 0x" << v.fileFlags << "L\n FILEOS 0x" << v.fileOs
       << "L\n FILETYPE 0x" << v.fileType << "L\n FILESUBTYPE 0x" << v.fileSubtype << "L\n"
       << std::dec << "BEGIN\n    BLOCK \"StringFileInfo\"\n    BEGIN\n        BLOCK "
       << Quoted(v.stringBlock) << "\n        BEGIN\n";
    for (int i = 0; i < v.stringCount; ++i) {
        rc << "            VALUE " << Quoted(v.strings[i].name) << ", "
           << Quoted(v.strings[i].value) << "\n";
    }
    // The language is written in hex and the code page in decimal, here 0x409, 1200.
    rc << "        END\n    END\n    BLOCK \"VarFileInfo\"\n    BEGIN\n"
       << "        VALUE \"Translation\", 0x" << std::hex << v.translationLanguage << ", "
       << std::dec << v.translationCodePage << "\n    END\nEND\n\n";

    // Resource 1 of type 24: the manifest of the executable.
    rc << "1 24 " << Quoted(manifestFile.c_str()) << "\n";
    return rc.str();
}

// The execution level is inserted without XML escaping, so it must hold no markup characters or
// quotes.
std::string ManifestXml() {
    const ApplicationManifest& m = applicationManifest;
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        << "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\n"
        << "  <trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v3\">\n"
        << "    <security>\n      <requestedPrivileges>\n"
        << "        <requestedExecutionLevel level=\"" << m.requestedExecutionLevel
        << "\" uiAccess=\"" << (m.uiAccess ? "true" : "false") << "\"/>\n"
        << "      </requestedPrivileges>\n    </security>\n  </trustInfo>\n"
        << "  <application xmlns=\"urn:schemas-microsoft-com:asm.v3\">\n"
        << "    <windowsSettings>\n"
        << "      <dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">"
        << (m.dpiAware ? "true" : "false") << "</dpiAware>\n"
        << "    </windowsSettings>\n  </application>\n</assembly>\n";
    return xml.str();
}
