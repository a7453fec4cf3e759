#!/usr/bin/env bash
# Tests what a user or another project gets from an existing build: the installed tree, its
# desktop entry, software-centre metadata, manual pages and changelog, the engine's headers
# (each compiles on its own), its shared library (its SONAME, the public names alone exported)
# and static archive (the whole of it links, also into a user's shared object), its API
# reference, the examples built against the shared and the static library through CMake and
# pkg-config (the GLFW and SDL2 ones drawing the capture tool's frames on the X display, in
# compatibility contexts with the fixed-function build and in an OpenGL 3.3 core profile and
# OpenGL ES 3.0 with the build for those, libvestrimo-gl3), and the .deb packages (vestrimo,
# libvestrimo1, libvestrimo-gl3-1, libvestrimo-dev), which lintian must accept without
# an error or a warning. Everything happens in a temporary folder; nothing is
# installed system-wide. Starts a private Xvfb when there is no DISPLAY.
# Usage: tests/install/test_install.sh BUILD_DIR. Exits non-zero on failure.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
source "$VESTRIMO_LIB/xvfb.sh"

build="$(cd "${1:?usage: test_install.sh BUILD_DIR}" && pwd)"
version="$(vestrimo_version)"
# Debian's multiarch folder, where the library, the CMake package and the .pc file go.
libdir="lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
# The demonstration drawn without a display, whose frames the examples must equal, and the
# tool that compares two pictures.
capture_tool="$build/capture/vestrimo-capture"
frame_compare="$build/tests/support/frame-compare"
# The public classes, each with a page of the reference.
classes=(Vec3 Matrix4 Placement Camera Light Material Mesh Triangle Model Scene RenderEngine)

[ -n "${DISPLAY:-}" ] || start_xvfb
work="$(mktemp -d)"
on_exit rm -rf "'$work'"

failures=0
fail() {
    printf 'FAIL: %s\n' "$*" >&2
    failures=$((failures + 1))
}
# Runs a command quietly; on failure shows its output and counts the failure.
check() {
    local what="$1"
    shift
    local out
    if ! out="$("$@" 2>&1)"; then
        printf '%s\n' "$out" >&2
        fail "$what"
    fi
}

# Width and height of a PNG, from its IHDR chunk.
png_size() {
    od -An -tu1 -j16 -N8 "$1" |
        awk '{ printf "%dx%d\n", (($1 * 256 + $2) * 256 + $3) * 256 + $4,
                                 (($5 * 256 + $6) * 256 + $7) * 256 + $8 }'
}

# ---- The installed tree.

prefix="$work/prefix"
say "installing into a temporary prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/vestrimo bin/vestrimo-capture; do
    [ -x "$prefix/$f" ] || fail "$f is missing or not executable"
done
for f in share/applications/org.example.Vestrimo.desktop \
    share/metainfo/org.example.Vestrimo.metainfo.xml \
    share/man/man1/vestrimo.1.gz share/man/man1/vestrimo-capture.1.gz \
    share/doc/vestrimo/README.md share/doc/vestrimo/LICENSE \
    share/doc/vestrimo/copyright share/doc/vestrimo/changelog.gz \
    share/doc/libvestrimo-dev/copyright share/doc/libvestrimo-dev/changelog.gz \
    share/doc/libvestrimo1/copyright share/doc/libvestrimo1/changelog.gz \
    share/doc/libvestrimo-gl3-1/copyright share/doc/libvestrimo-gl3-1/changelog.gz \
    include/vestrimo/math/vec3.h include/vestrimo/math/matrix4.h \
    include/vestrimo/scene/scene.h include/vestrimo/engine/render_engine.h \
    share/doc/libvestrimo-dev/html/index.html share/doc/libvestrimo-dev/examples/CMakeLists.txt \
    share/doc/libvestrimo-dev/examples/Makefile share/doc/libvestrimo-dev/examples/glfw_cube.cpp \
    share/doc/libvestrimo-dev/examples/sdl2_cube.cpp \
    share/doc/libvestrimo-dev/examples/glfw_core_cube.cpp \
    share/doc/libvestrimo-dev/examples/sdl2_es_cube.cpp \
    share/doc/libvestrimo-dev/examples/scene_round_trip.cpp \
    "$libdir/libvestrimo.a" "$libdir/libvestrimo.so.$version" "$libdir/pkgconfig/vestrimo.pc" \
    "$libdir/pkgconfig/vestrimo-static.pc" "$libdir/libvestrimo-gl3.so.$version" \
    "$libdir/pkgconfig/vestrimo-gl3.pc" \
    "$libdir/cmake/Vestrimo/VestrimoConfig.cmake" \
    "$libdir/cmake/Vestrimo/VestrimoConfigVersion.cmake" \
    "$libdir/cmake/Vestrimo/VestrimoTargets.cmake"; do
    [ -f "$prefix/$f" ] || fail "$f is missing"
done
for f in share/man/man1/vestrimo.1 share/man/man1/vestrimo-capture.1 \
    share/applications/vestrimo.desktop lib/libvestrimo.a lib/pkgconfig/vestrimo.pc; do
    [ ! -e "$prefix/$f" ] || fail "$f is installed beside or instead of its proper place"
done
# The shared libraries, the fixed-function build and the one for OpenGL 3 and ES 3 contexts:
# SONAME from the major version, the links a loader and a linker look for, and the public
# classes and g_engine alone exported (the OpenGL 1.1 layer inside the second stays hidden).
public_names="^(($(IFS='|'; echo "${classes[*]}"))::|g_engine$)"
for library in libvestrimo libvestrimo-gl3; do
    [ "$(readlink "$prefix/$libdir/$library.so.${version%%.*}")" = "$library.so.$version" ] ||
        fail "$library.so.${version%%.*} does not link to $library.so.$version"
    [ "$(readlink "$prefix/$libdir/$library.so")" = "$library.so.${version%%.*}" ] ||
        fail "$library.so does not link to $library.so.${version%%.*}"
    soname="$(objdump -p "$prefix/$libdir/$library.so.$version" | awk '$1 == "SONAME" { print $2 }')"
    [ "$soname" = "$library.so.${version%%.*}" ] || fail "$library's SONAME is '$soname'"
    exported="$(nm -D -C --defined-only "$prefix/$libdir/$library.so.$version" |
        awk '{ $1 = ""; $2 = ""; sub(/^  /, ""); print }')"
    if grep -Ev "$public_names" <<<"$exported"; then
        fail "$library exports names beyond the public classes and g_engine (above)"
    fi
    grep -qx 'g_engine' <<<"$exported" || fail "$library does not export g_engine"
done

for size in 16 24 32 48 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/vestrimo.png"
    if [ ! -f "$icon" ]; then
        fail "no ${size}x${size} icon"
    elif [ "$(png_size "$icon")" != "${size}x${size}" ]; then
        fail "the ${size}x${size} icon is $(png_size "$icon") pixels"
    fi
done

for class in "${classes[@]}"; do
    [ -f "$prefix/share/doc/libvestrimo-dev/html/class$class.html" ] ||
        fail "the reference has no page for $class"
done

# Installed headers name each other as <vestrimo/...>: a consumer's include path holds
# include/ alone.
if grep -rn '#include "' "$prefix/include/vestrimo"; then
    fail "installed headers include each other by source-tree paths"
fi

say "compiling each installed header on its own"
while IFS= read -r header; do
    name="${header#"$prefix/include/"}"
    # Every file a header names, in an include or a comment, is installed: a source file or a
    # path of the source tree is not.
    for named in $(grep -ohE '[A-Za-z0-9_./]+\.(h|c|cc|cpp)\b' "$header" | sort -u); do
        case "$named" in
        vestrimo/*) [ -f "$prefix/include/$named" ] || fail "$name names $named, not installed" ;;
        */* | *.c | *.cc | *.cpp) fail "$name names $named, which is not installed" ;;
        esac
    done
    for std in c++17 c++20; do
        check "$name on its own with -std=$std" \
            "${CXX:-c++}" -std="$std" -Wall -Wextra -Wpedantic -Werror -fsyntax-only -x c++ \
            -I"$prefix/include" - <<<"#include <$name>"
    done
done < <(find "$prefix/include/vestrimo" -name '*.h' | sort)

# Every object of the archive, linked whether used or not, finds what it needs in the
# package's declared dependencies alone (vestrimo-static.pc gives the archive).
# Usage: whole_archive_links PKG_CONFIG_DIR WHAT.
printf 'int main() { return 0; }\n' >"$work/whole.cpp"
whole_archive_links() {
    local libs
    if ! libs="$(PKG_CONFIG_PATH="$1" pkg-config --libs vestrimo-static)"; then
        fail "pkg-config does not find vestrimo-static in $2"
        return
    fi
    # shellcheck disable=SC2086
    check "linking the whole archive of $2 with pkg-config's flags" \
        "${CXX:-c++}" "$work/whole.cpp" -Wl,--whole-archive $libs -Wl,--no-whole-archive \
        -o "$work/whole"
}
say "linking the whole archive"
whole_archive_links "$prefix/$libdir/pkgconfig" "the installed tree"
mkdir -p "$work/whole-cmake"
cp "$work/whole.cpp" "$work/whole-cmake/"
cat >"$work/whole-cmake/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.24)
project(WholeArchive LANGUAGES CXX)
find_package(Vestrimo REQUIRED)
add_executable(whole whole.cpp)
target_link_libraries(whole PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,Vestrimo::engine_static>")
EOF
check "configuring a program that links the whole archive with Vestrimo::engine_static" \
    cmake -S "$work/whole-cmake" -B "$work/whole-cmake/build" -G Ninja \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON
check "linking the whole archive with Vestrimo::engine_static" cmake --build "$work/whole-cmake/build"

# The gzip header of a reproducible file: no stored name (flag 0x08) and a zero time stamp.
gzip_is_reproducible() {
    local header
    read -r -a header < <(od -An -tu1 -N8 "$1")
    [ "${header[0]}" = 31 ] && [ "${header[1]}" = 139 ] && [ $((header[3] & 8)) -eq 0 ] &&
        [ "${header[4]}${header[5]}${header[6]}${header[7]}" = 0000 ]
}

say "checking the desktop entry, the software-centre metadata and the manual pages"
out="$(desktop-file-validate "$prefix/share/applications/org.example.Vestrimo.desktop" 2>&1)" ||
    true
[ -z "$out" ] || fail "desktop-file-validate: $out"
# Validates the metainfo file and that the desktop entry it names is installed beside it.
appstream_check() {
    local root="$1" out
    out="$(appstreamcli validate-tree --pedantic --no-color "$root" 2>&1)" ||
        fail "appstreamcli validate-tree $root:"$'\n'"$out"
    if grep -E '^ *[EW]: ' <<<"$out"; then
        fail "appstreamcli validate-tree $root reports errors or warnings"
    fi
}
appstream_check "$prefix"
metainfo="$prefix/share/metainfo/org.example.Vestrimo.metainfo.xml"
grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}\"" "$metainfo" ||
    fail "the metainfo file's releases do not list $version with a date"
for page in vestrimo.1 vestrimo-capture.1; do
    gz="$prefix/share/man/man1/$page.gz"
    gzip_is_reproducible "$gz" || fail "$page.gz keeps a name or time stamp"
    out="$(gzip -dc "$gz" | groff -man -ww -z 2>&1)" || true
    [ -z "$out" ] || fail "groff on $page: $out"
    grep -q "Vestrimo $version" <<<"$(gzip -dc "$gz")" || fail "$page does not name $version"
done
for package in vestrimo libvestrimo1 libvestrimo-gl3-1 libvestrimo-dev; do
    doc="$prefix/share/doc/$package"
    gzip_is_reproducible "$doc/changelog.gz" || fail "$package's changelog.gz keeps a name or time stamp"
    gzip -dc "$doc/changelog.gz" >"$work/changelog" || fail "$package's changelog.gz is not gzip"
    [ "$(dpkg-parsechangelog -l "$work/changelog" -S Version 2>&1)" = "$version" ] ||
        fail "$package's changelog does not begin with $version"
    # The copyright file is machine-readable and its licence text is LICENSE's, word for word.
    head -n1 "$doc/copyright" |
        grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "$package's copyright file is not in the machine-readable format"
    diff <(awk '/^License: Expat$/ { text = ""; next } { text = text $0 "\n" }
                END { printf "%s", text }' "$doc/copyright" | sed 's/^ //; s/^\.$//') \
        <(sed -n '/^Permission/,$p' "$VESTRIMO_ROOT/LICENSE") >/dev/null ||
        fail "$package's copyright file does not carry LICENSE's terms"
done

# ---- The CMake package's version rule: same major version, this one or older.

say "checking the package version rule"
cat >"$work/compatible.cmake" <<'EOF'
include(${VERSION_FILE})
message("${PACKAGE_VERSION_COMPATIBLE}")
EOF
while read -r asked expected; do
    result="$(cmake -DPACKAGE_FIND_VERSION="$asked" -DPACKAGE_FIND_VERSION_MAJOR="${asked%%.*}" \
        -DVERSION_FILE="$prefix/$libdir/cmake/Vestrimo/VestrimoConfigVersion.cmake" \
        -P "$work/compatible.cmake" 2>&1)" || true
    [ "$result" = "$expected" ] ||
        fail "find_package(Vestrimo $asked): compatible '$result', want $expected"
done <<'EOF'
1 TRUE
1.0 TRUE
1.0.0.1 TRUE
1.0.0.2 FALSE
1.1 FALSE
0.9 FALSE
2.0 FALSE
EOF

# ---- The examples, with find_package and with pkg-config.

expected_example="2 cameras, 1 lights
camera 0 at (1.000, 1.000, 8.000), roll 0.000, pitch 0.000, yaw 180.000
camera 1 at (-4.000, 2.500, 0.000), roll 0.000, pitch -15.000, yaw 90.000
light 0: GL_LIGHT0 on, at (2.000, 5.000, 1.000)"
run_example() {
    local how="$1" program="$2"
    local out
    if ! out="$("$program" "$work/$how.scene" 2>&1)"; then
        fail "the example built with $how failed: $out"
    elif [ "$out" != "$expected_example" ]; then
        fail "the example built with $how printed:"$'\n'"$out"
    fi
}

# The demonstration's frames 1, 46 and 91 as a windowed example draws them equal the capture
# tool's, pixel for pixel, or as frame-compare's OPTIONS say.
# Usage: draws_demo_frames PROGRAM WHAT [OPTIONS...].
checked_frames=(0001 0046 0091)
draws_demo_frames() {
    local program="$1" what="$2" out="$work/frames-$2" frame
    shift 2
    if [ ! -x "$program" ]; then
        fail "$what was not built"
        return
    fi
    mkdir -p "$out"
    check "$what drawing 91 frames" timeout 120 "$program" 91 "$out"
    for frame in "${checked_frames[@]}"; do
        if [ ! -f "$out/frame-$frame.ppm" ]; then
            fail "$what wrote no frame $frame"
            continue
        fi
        check "$what's frame $frame against the capture tool's" \
            "$frame_compare" "$@" "$out/frame-$frame.ppm" "$work/capture/frame-$frame.png"
    done
}

# The same for the examples in OpenGL 3.3 core and ES 3.0 contexts, which draw with another
# implementation of the engine's OpenGL 1.1 calls: at least 99.9 % of the pixels within 2 per
# channel. Their own yellow triangle (lower left corner of the 750 x 559 window) is left out
# of the comparison and must be there. Usage: draws_demo_frames_gl3 PROGRAM WHAT.
draws_demo_frames_gl3() {
    draws_demo_frames "$1" "$2" --within 2 --share 99.9 --except 16,486,80,62 \
        --expect 56,526,ffff00
}

# The examples from an engine's CMake package, linked with the shared library and with the
# static archive: the scene example's text, and the GLFW and SDL2 ones drawing the capture
# tool's frames. The shared library is found through the run path CMake gives them.
# Usage: examples_from_cmake PREFIX WHAT.
examples_from_cmake() {
    local root="$1" what="$2" linkage static
    for linkage in shared static; do
        static=OFF
        [ "$linkage" = shared ] || static=ON
        local dir="$work/example-$what-$linkage"
        check "configuring the examples against $what ($linkage)" \
            cmake -S "$root/share/doc/libvestrimo-dev/examples" -B "$dir" -G Ninja \
            -DCMAKE_PREFIX_PATH="$root" -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON \
            -DVESTRIMO_EXAMPLES_STATIC=$static
        check "building the examples against $what ($linkage)" cmake --build "$dir"
        run_example "$what-$linkage" "$dir/scene_round_trip"
        if [ "$linkage" = shared ] && ! grep -q "$root/.*libvestrimo\.so" <<<"$(ldd "$dir/glfw_cube")"; then
            fail "glfw_cube built against $what does not load its libvestrimo.so"
        fi
        if [ "$linkage" = static ] && grep -q libvestrimo <<<"$(ldd "$dir/glfw_cube")"; then
            fail "glfw_cube built against $what's archive loads a libvestrimo.so"
        fi
        draws_demo_frames "$dir/glfw_cube" "glfw_cube-$what-$linkage"
        draws_demo_frames "$dir/sdl2_cube" "sdl2_cube-$what-$linkage"
        # Built in both configurations; the OpenGL 3 build is a shared library alone.
        if [ "$linkage" = shared ]; then
            grep -q "$root/.*libvestrimo-gl3\.so" <<<"$(ldd "$dir/glfw_core_cube" 2>&1)" ||
                fail "glfw_core_cube built against $what does not load its libvestrimo-gl3.so"
            draws_demo_frames_gl3 "$dir/glfw_core_cube" "glfw_core_cube-$what"
            draws_demo_frames_gl3 "$dir/sdl2_es_cube" "sdl2_es_cube-$what"
        fi
    done
}

# The examples through pkg-config: the scene example with vestrimo (the shared library, found
# through a run path) and vestrimo-static; sdl2_cube with the examples' own Makefile, both
# ways; and glfw_cube made into a user's shared object that links the static archive, which a
# program loads and which draws the demonstration's frames. Usage: examples_from_pkg_config
# PREFIX WHAT.
examples_from_pkg_config() {
    local root="$1" what="$2" pc_dir="$1/$libdir/pkgconfig" pc_version flags module
    if ! pc_version="$(PKG_CONFIG_PATH="$pc_dir" pkg-config --modversion vestrimo)"; then
        fail "pkg-config does not find vestrimo in $what"
        return
    fi
    [ "$pc_version" = "$version" ] || fail "pkg-config says version $pc_version in $what"
    for module in vestrimo vestrimo-static; do
        if ! flags="$(PKG_CONFIG_PATH="$pc_dir" pkg-config --cflags --libs "$module")"; then
            fail "pkg-config does not find $module in $what"
            continue
        fi
        # shellcheck disable=SC2086
        check "compiling the example with $what's $module flags" \
            "${CXX:-c++}" "$VESTRIMO_ROOT/examples/scene_round_trip.cpp" $flags \
            -Wl,-rpath,"$root/$libdir" -o "$work/example-$what-$module"
        run_example "$what-$module" "$work/example-$what-$module"
        mkdir -p "$work/example-make-$what-$module"
        check "building sdl2_cube and sdl2_es_cube with the examples' Makefile and $module from $what" \
            make -C "$work/example-make-$what-$module" \
            -f "$root/share/doc/libvestrimo-dev/examples/Makefile" \
            VPATH="$root/share/doc/libvestrimo-dev/examples" PKG_CONFIG_PATH="$pc_dir" \
            PKG_VESTRIMO="$module" LDFLAGS="-Wl,-rpath,$root/$libdir"
        draws_demo_frames "$work/example-make-$what-$module/sdl2_cube" "sdl2_cube-make-$what-$module"
    done
    draws_demo_frames_gl3 "$work/example-make-$what-vestrimo/sdl2_es_cube" "sdl2_es_cube-make-$what"

    local plugin="$work/plugin-$what"
    mkdir -p "$plugin"
    printf '%s\n' 'int vestrimo_cube_main(int argc, char* argv[]);' \
        'int main(int argc, char* argv[]) { return vestrimo_cube_main(argc, argv); }' \
        >"$plugin/host.cpp"
    if flags="$(PKG_CONFIG_PATH="$pc_dir" pkg-config --cflags --libs vestrimo-static glfw3)"; then
        # shellcheck disable=SC2086
        check "linking $what's archive into a shared object" \
            "${CXX:-c++}" -shared -fPIC -Dmain=vestrimo_cube_main -Wl,--no-undefined \
            "$root/share/doc/libvestrimo-dev/examples/glfw_cube.cpp" $flags \
            -o "$plugin/libcube.so"
        check "linking a program with that shared object" \
            "${CXX:-c++}" "$plugin/host.cpp" -L"$plugin" -lcube -Wl,-rpath,"$plugin" \
            -o "$plugin/host"
        # The archive's own helpers stay hidden; its public names are the user's to export
        # or not (-Wl,--exclude-libs,ALL).
        if nm -D -C --defined-only "$plugin/libcube.so" | grep 'vestrimo::'; then
            fail "the shared object that links $what's archive exports the engine's helpers"
        fi
        draws_demo_frames "$plugin/host" "plugin-$what"
    else
        fail "pkg-config does not find vestrimo-static and glfw3 for $what"
    fi
}

# A user's project takes the engine either way, as Vestrimo::engine: from the installed
# tree with find_package, or from our sources with add_subdirectory, which builds the engine
# alone (no programs, tests or reference), needs no window system and leaves the user's
# compile options and cache alone.
say "building a user's project with find_package and with add_subdirectory"
mkdir -p "$work/user"
cat >"$work/user/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(UserOfVestrimo LANGUAGES CXX)
option(USE_SUBPROJECT "Vestrimo's sources as a subproject" OFF)
set(CMAKE_INSTALL_LIBDIR lib CACHE PATH "")
if(USE_SUBPROJECT)
    add_subdirectory(${VESTRIMO_SOURCE} vestrimo)
    foreach(target vestrimo vestrimo-capture vestrimo_reference vestrimo_app)
        if(TARGET ${target})
            message(FATAL_ERROR "the subproject builds ${target}")
        endif()
    endforeach()
    get_directory_property(options COMPILE_OPTIONS)
    get_directory_property(definitions COMPILE_DEFINITIONS)
    if(options OR definitions OR NOT CMAKE_INSTALL_LIBDIR STREQUAL "lib")
        message(FATAL_ERROR "the subproject changed the project's settings")
    endif()
else()
    find_package(Vestrimo 1.0 REQUIRED)
endif()
add_executable(scene_round_trip ${EXAMPLES}/scene_round_trip.cpp)
target_link_libraries(scene_round_trip PRIVATE Vestrimo::engine)
EOF
for how in find_package subproject; do
    subproject=OFF
    [ "$how" = find_package ] || subproject=ON
    check "configuring a user's project with $how" \
        cmake -S "$work/user" -B "$work/user-$how" -G Ninja -DUSE_SUBPROJECT=$subproject \
        -DVESTRIMO_SOURCE="$VESTRIMO_ROOT" -DEXAMPLES="$VESTRIMO_ROOT/examples" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON
    check "building a user's project with $how" cmake --build "$work/user-$how"
    run_example "user-$how" "$work/user-$how/scene_round_trip"
    grep -q 'libvestrimo\.so\.1' <<<"$(ldd "$work/user-$how/scene_round_trip")" ||
        fail "the user's program built with $how does not load libvestrimo.so.1"
done
if [ -f "$work/user-subproject/build.ninja" ] &&
    grep -E 'vestrimo-capture|gtest|glfw|X11' "$work/user-subproject/build.ninja" >/dev/null; then
    fail "the subproject's build holds more than the engine"
fi

say "running the examples from the installed tree on display $DISPLAY"
check "vestrimo-capture --frames 91" "$capture_tool" --frames 91 --out "$work/capture"
examples_from_cmake "$prefix" installed
examples_from_pkg_config "$prefix" installed

# ---- The Debian packages.

say "building the .deb packages"
check "cpack -G DEB" cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb"
arch="$(dpkg --print-architecture)"
deb="$work/deb/vestrimo_${version}_${arch}.deb"
lib_deb="$work/deb/libvestrimo${version%%.*}_${version}_${arch}.deb"
gl3_deb="$work/deb/libvestrimo-gl3-${version%%.*}_${version}_${arch}.deb"
dev_deb="$work/deb/libvestrimo-dev_${version}_${arch}.deb"
for d in "$deb" "$lib_deb" "$gl3_deb" "$dev_deb"; do
    [ -f "$d" ] || { fail "no package $(basename "$d")"; continue; }
    [ "$(dpkg-deb -f "$d" Version)" = "$version" ] ||
        fail "$(basename "$d"): Version is not $version"
    [ -n "$(dpkg-deb -f "$d" Depends)" ] || fail "$(basename "$d"): Depends is empty"
    [ -n "$(dpkg-deb -f "$d" Maintainer)" ] || fail "$(basename "$d"): no Maintainer"
    if dpkg-deb -c "$d" | awk '{print $6}' | grep -v '^\./usr/'; then
        fail "$(basename "$d") holds files outside /usr"
    fi
done

if [ -f "$deb" ]; then
    [ "$(dpkg-deb -f "$deb" Section)" = "graphics" ] || fail "vestrimo's Section is not graphics"
    dpkg-deb -f "$deb" Depends | grep -q 'libc6' ||
        fail "vestrimo's Depends is not computed from its binaries"
    # Both window systems' libraries, and libdecor's plugin that draws Wayland title bars.
    for lib in libx11-6 libwayland-client0 libdecor-0-0 libxkbcommon0 libegl1; do
        dpkg-deb -f "$deb" Depends | grep -q "\b$lib\b" || fail "vestrimo's Depends lacks $lib"
    done
    dpkg-deb -f "$deb" Recommends | grep -q 'libdecor-0-plugin-1-cairo' ||
        fail "vestrimo does not recommend libdecor's cairo plugin"
    contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
    for f in usr/bin/vestrimo usr/bin/vestrimo-capture \
        usr/share/applications/org.example.Vestrimo.desktop \
        usr/share/metainfo/org.example.Vestrimo.metainfo.xml \
        usr/share/icons/hicolor/48x48/apps/vestrimo.png usr/share/man/man1/vestrimo.1.gz \
        usr/share/doc/vestrimo/copyright usr/share/doc/vestrimo/changelog.gz; do
        grep -qx "\./$f" <<<"$contents" || fail "vestrimo's package lacks /$f"
    done
    if grep -q '^\./usr/include/' <<<"$contents"; then
        fail "vestrimo's package holds the headers"
    fi

    say "running vestrimo-capture from the unpacked package"
    dpkg -x "$deb" "$work/root"
    appstream_check "$work/root/usr"
    check "the packaged vestrimo-capture --frames 3" \
        "$work/root/usr/bin/vestrimo-capture" --frames 3 --out "$work/frames"
    for n in 1 2 3; do
        [ -s "$work/frames/frame-000$n.png" ] ||
            fail "the packaged vestrimo-capture wrote no frame $n"
    done
    [ ! -e "$work/frames/frame-0004.png" ] ||
        fail "the packaged vestrimo-capture wrote a fourth frame"
fi
if [ -f "$lib_deb" ]; then
    # The shared library alone, named after its SONAME, with the shlibs file that gives what
    # links it the dependency on this package.
    contents="$(dpkg-deb -c "$lib_deb" | awk '{print $6}')"
    for f in "usr/$libdir/libvestrimo.so.${version%%.*}" "usr/$libdir/libvestrimo.so.$version" \
        usr/share/doc/libvestrimo1/copyright usr/share/doc/libvestrimo1/changelog.gz; do
        grep -qx "\./$f" <<<"$contents" || fail "libvestrimo1's package lacks /$f"
    done
    if grep -E '^\./usr/(include/|.*\.a$|.*\.so$)' <<<"$contents"; then
        fail "libvestrimo1's package holds development files"
    fi
    [ "$(dpkg-deb -f "$lib_deb" Section)" = "libs" ] || fail "libvestrimo1's Section is not libs"
    dpkg-deb -f "$lib_deb" Depends | grep -q 'libgl1' ||
        fail "libvestrimo1's Depends is not computed from the library"
    mkdir -p "$work/lib-control"
    dpkg-deb -e "$lib_deb" "$work/lib-control"
    grep -qx "libvestrimo ${version%%.*} libvestrimo1 (>= $version)" "$work/lib-control/shlibs" ||
        fail "libvestrimo1's shlibs file is not 'libvestrimo ${version%%.*} libvestrimo1 (>= $version)'"
fi
if [ -f "$gl3_deb" ]; then
    gl3_package="libvestrimo-gl3-${version%%.*}"
    contents="$(dpkg-deb -c "$gl3_deb" | awk '{print $6}')"
    for f in "usr/$libdir/libvestrimo-gl3.so.${version%%.*}" \
        "usr/$libdir/libvestrimo-gl3.so.$version" \
        "usr/share/doc/$gl3_package/copyright" "usr/share/doc/$gl3_package/changelog.gz"; do
        grep -qx "\./$f" <<<"$contents" || fail "$gl3_package's package lacks /$f"
    done
    dpkg-deb -f "$gl3_deb" Depends | grep -q 'libgles2' ||
        fail "$gl3_package's Depends is not computed from the library"
    mkdir -p "$work/gl3-control"
    dpkg-deb -e "$gl3_deb" "$work/gl3-control"
    grep -qx "libvestrimo-gl3 ${version%%.*} $gl3_package (>= $version)" \
        "$work/gl3-control/shlibs" || fail "$gl3_package's shlibs file is wrong"
fi
if [ -f "$dev_deb" ]; then
    contents="$(dpkg-deb -c "$dev_deb" | awk '{print $6}')"
    for f in usr/include/vestrimo/scene/scene.h "usr/$libdir/libvestrimo.a" \
        "usr/$libdir/libvestrimo.so" \
        "usr/$libdir/cmake/Vestrimo/VestrimoConfig.cmake" "usr/$libdir/pkgconfig/vestrimo.pc" \
        "usr/$libdir/pkgconfig/vestrimo-static.pc" "usr/$libdir/libvestrimo-gl3.so" \
        "usr/$libdir/pkgconfig/vestrimo-gl3.pc" \
        usr/share/doc/libvestrimo-dev/copyright usr/share/doc/libvestrimo-dev/changelog.gz \
        usr/share/doc/libvestrimo-dev/html/index.html \
        usr/share/doc/libvestrimo-dev/examples/glfw_cube.cpp \
        usr/share/doc/libvestrimo-dev/examples/sdl2_cube.cpp; do
        grep -qx "\./$f" <<<"$contents" || fail "libvestrimo-dev's package lacks /$f"
    done
    if grep -E "^\./usr/$libdir/libvestrimo\.so\." <<<"$contents"; then
        fail "libvestrimo-dev's package holds the shared library itself"
    fi
    for package in libvestrimo1 "libvestrimo-gl3-${version%%.*}"; do
        dpkg-deb -f "$dev_deb" Depends | grep -q "$package (= $version)" ||
            fail "libvestrimo-dev does not depend on $package (= $version)"
    done

    # The packaged engine, its libraries stripped, still builds the examples, through both
    # its CMake package and its .pc files where the packages put them.
    say "building the examples against the unpacked libvestrimo1 and libvestrimo-dev packages"
    dpkg -x "$dev_deb" "$work/dev-root"
    [ ! -f "$lib_deb" ] || dpkg -x "$lib_deb" "$work/dev-root"
    [ ! -f "$gl3_deb" ] || dpkg -x "$gl3_deb" "$work/dev-root"
    examples_from_cmake "$work/dev-root/usr" package
    examples_from_pkg_config "$work/dev-root/usr" package
    whole_archive_links "$work/dev-root/usr/$libdir/pkgconfig" "the package"
fi

# Lintian's errors and warnings fail the stage; its informational and pedantic notes are shown.
say "running lintian on the packages"
for d in "$deb" "$lib_deb" "$gl3_deb" "$dev_deb"; do
    [ -f "$d" ] || continue
    if ! out="$(lintian -I --pedantic "$d" 2>"$work/lintian.err")" && [ -z "$out" ]; then
        cat "$work/lintian.err" >&2
        fail "lintian could not check $(basename "$d")"
    fi
    [ -z "$out" ] || printf '%s\n' "$out" | sed 's/^/    /'
    if grep -q '^[EW]: ' <<<"$out"; then
        fail "lintian reports errors or warnings on $(basename "$d")"
    fi
done

if [ "$failures" -ne 0 ]; then
    say "$failures install and package checks failed"
    exit 1
fi
say "install and package checks passed"
