#!/usr/bin/python3
"""Static checks of a Vestrimo.exe, read with a PE reader (Debian's python3-pefile): machine,
GUI subsystem, imports of Windows system DLLs only, and its resources: dialog 102, icon group
128 with its 13 images, version information 1.0.0.1 and the manifest. Each failed check is
named; exits 1 if any fails.

Usage: check_exe.py VESTRIMO_EXE x86|x64
"""
import struct
import sys
import xml.etree.ElementTree as ElementTree

import pefile

MACHINES = {"x86": 0x14C, "x64": 0x8664}
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "opengl32.dll",
               "glu32.dll", "msvcrt.dll", "advapi32.dll", "shell32.dll", "ole32.dll"}
RT_ICON, RT_DIALOG, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 5, 14, 16, 24
LANG_EN_US = 0x409

WS_POPUP, WS_VISIBLE, WS_CAPTION, WS_SYSMENU = 0x80000000, 0x10000000, 0xC00000, 0x80000
WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_CHILD = 0x40000, 0x20000, 0x10000, 0x40000000
DS_SETFONT, DS_FIXEDSYS, WS_EX_APPWINDOW, SS_BLACKFRAME = 0x40, 0x8, 0x40000, 0x7
DIALOG_STYLE = (DS_SETFONT | DS_FIXEDSYS | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU
                | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
ICON_IMAGES = sorted([(s, 4) for s in (48, 32, 24, 16)] + [(s, 8) for s in (48, 32, 24, 16)]
                     + [(s, 32) for s in (256, 48, 32, 24, 16)])
VERSION_STRINGS = {"FileDescription": "Vestrimo", "FileVersion": "1.0.0.1",
                   "InternalName": "Vestrimo.exe", "OriginalFilename": "Vestrimo.exe",
                   "ProductVersion": "1.0.0.1"}


def resources(pe):
    """{(type, id): (language, bytes)} of every resource."""
    found = {}
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for name in kind.directory.entries:
            for language in name.directory.entries:
                data = language.data.struct
                found[(kind.id, name.id)] = (
                    language.id, pe.get_data(data.OffsetToData, data.Size))
    return found


class Reader:
    """Reads a dialog template field by field."""

    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, form):
        values = struct.unpack_from("<" + form, self.data, self.at)
        self.at += struct.calcsize("<" + form)
        return values if len(values) > 1 else values[0]

    def text_or_ordinal(self):
        if self.take("H") == 0xFFFF:
            return self.take("H")
        self.at -= 2
        end = self.at
        while self.data[end:end + 2] != b"\0\0":
            end += 2
        text = self.data[self.at:end].decode("utf-16-le")
        self.at = end + 2
        return text

    def align(self):
        self.at = (self.at + 3) & ~3


def dialog(data):
    r = Reader(data)
    version, signature, _, ex_style, style, items, x, y, cx, cy = r.take("HHIIIHhhhh")
    menu, window_class, caption = r.text_or_ordinal(), r.text_or_ordinal(), r.text_or_ordinal()
    points, weight, italic, charset = r.take("HHBB")
    font = r.text_or_ordinal()
    controls = []
    for _ in range(items):
        r.align()
        _, c_ex_style, c_style, c_x, c_y, c_cx, c_cy, c_id = r.take("IIIhhhhI")
        c_class, c_title = r.text_or_ordinal(), r.text_or_ordinal()
        r.at += r.take("H")
        controls.append((c_class, c_title, c_style, c_ex_style, (c_x, c_y, c_cx, c_cy), c_id))
    return {"extended": (version, signature) == (1, 0xFFFF), "style": style,
            "exStyle": ex_style, "rect": (x, y, cx, cy), "menu": menu, "class": window_class,
            "caption": caption, "font": (points, weight, italic, charset, font),
            "controls": controls}


def is_static_class(window_class):
    """The predefined Static class, by its ordinal (rc) or by its name (windres writes that)."""
    return window_class == 0x82 or str(window_class).lower() == "static"


def icon_group(data, found):
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    images = []
    for i in range(count):
        width, _, _, _, _, bits, _, image_id = struct.unpack_from("<BBBBHHIH", data, 6 + 14 * i)
        images.append(((width or 256), bits, (RT_ICON, image_id) in found))
    return kind, images


def check(pe_path, arch):
    pe = pefile.PE(pe_path)
    found = resources(pe)
    imports = {entry.dll.decode().lower() for entry in pe.DIRECTORY_ENTRY_IMPORT}
    checks = [
        ("machine", pe.FILE_HEADER.Machine == MACHINES[arch], hex(pe.FILE_HEADER.Machine)),
        ("GUI subsystem", pe.OPTIONAL_HEADER.Subsystem == 2, pe.OPTIONAL_HEADER.Subsystem),
        ("imports Windows system DLLs only", imports <= SYSTEM_DLLS, sorted(imports)),
        ("every resource in U.S. English",
         all(language == LANG_EN_US for language, _ in found.values()),
         sorted({language for language, _ in found.values()})),
    ]

    main = dialog(found[(RT_DIALOG, 102)][1]) if (RT_DIALOG, 102) in found else None
    checks.append(("dialog 102 exists", main is not None, ""))
    if main:
        checks += [
            ("dialog 102 extended template", main["extended"], ""),
            ("dialog 102 751x358 DU at 0,0", main["rect"] == (0, 0, 751, 358), main["rect"]),
            ("dialog 102 style", main["style"] == DIALOG_STYLE, hex(main["style"])),
            ("dialog 102 extended style", main["exStyle"] == WS_EX_APPWINDOW,
             hex(main["exStyle"])),
            ("dialog 102 caption", main["caption"] == "Vestrimo", main["caption"]),
            ("dialog 102 no menu or class", (main["menu"], main["class"]) == ("", ""),
             (main["menu"], main["class"])),
            ("dialog 102 font", main["font"] == (8, 0, 0, 1, "MS Shell Dlg"), main["font"]),
            ("dialog 102 one static control 1000 at 7,7 500x344",
             [control[1:] for control in main["controls"]]
             == [("", WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, 0, (7, 7, 500, 344), 1000)]
             and is_static_class(main["controls"][0][0]), main["controls"]),
        ]

    group = found.get((RT_GROUP_ICON, 128))
    checks.append(("icon group 128 exists", group is not None, ""))
    if group:
        kind, images = icon_group(group[1], found)
        checks += [
            ("icon group 128 of icons", kind == 1, kind),
            ("icon group 128 has the 13 sizes and depths",
             sorted((size, bits) for size, bits, _ in images) == ICON_IMAGES, images),
            ("every icon image present", all(present for _, _, present in images), images),
        ]

    info = pe.VS_FIXEDFILEINFO[0] if hasattr(pe, "VS_FIXEDFILEINFO") else None
    checks.append(("version information exists", info is not None, ""))
    if info:
        fixed = (info.FileVersionMS, info.FileVersionLS, info.ProductVersionMS,
                 info.ProductVersionLS, info.FileFlagsMask, info.FileFlags, info.FileOS,
                 info.FileType, info.FileSubtype)
        strings, translations = {}, []
        for file_info in pe.FileInfo[0]:
            for table in getattr(file_info, "StringTable", []):
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
                checks.append(("string block 040904B0", table.LangID.decode().upper()
                               == "040904B0", table.LangID))
            for var in getattr(file_info, "Var", []):
                translations.append(var.entry.get(b"Translation"))
        checks += [
            ("version 1.0.0.1, flags, OS and type",
             fixed == (0x10000, 0x1, 0x10000, 0x1, 0x3F, 0x1, 0x40004, 0x1, 0), fixed),
            ("version strings", {k: strings.get(k) for k in VERSION_STRINGS} == VERSION_STRINGS,
             strings),
            ("translation 0x0409 code page 1200", translations == ["0x0409 0x04b0"],
             translations),
        ]

    manifest = found.get((RT_MANIFEST, 1))
    checks.append(("manifest is resource 1 of type 24", manifest is not None, ""))
    if manifest:
        root = ElementTree.fromstring(manifest[1])
        level = [e.attrib for e in root.iter() if e.tag.endswith("requestedExecutionLevel")]
        dpi = [e.text for e in root.iter() if e.tag.endswith("}dpiAware")]
        dependencies = [e.tag for e in root.iter() if e.tag.endswith("dependency")]
        checks += [
            ("manifest asInvoker", level == [{"level": "asInvoker", "uiAccess": "false"}], level),
            ("manifest dpiAware", dpi == ["true"], dpi),
            ("manifest names no dependency", dependencies == [], dependencies),
        ]
    return checks


def main():
    exe, arch = sys.argv[1], sys.argv[2]
    failed = [(name, seen) for name, ok, seen in check(exe, arch) if not ok]
    for name, seen in failed:
        print(f"{exe}: FAILED: {name} (found: {seen})")
    if not failed:
        print(f"{exe}: all static checks passed ({arch})")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
