#!/usr/bin/env bash
# Tests what a user or another project gets from an existing build: the installed tree, its
# desktop entry and manual pages, the example consumer built against it through CMake and
# pkg-config, and the .deb packages. Everything happens in a temporary folder; nothing is
# installed system-wide. Usage: scripts/lib/test_install.sh BUILD_DIR. Exits non-zero on failure.
set -euo pipefail
source "$(dirname "$0")/common.sh"

build="$(cd "${1:?usage: test_install.sh BUILD_DIR}" && pwd)"
version="1.0.0.1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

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
for f in share/applications/vestrimo.desktop \
    share/man/man1/vestrimo.1 share/man/man1/vestrimo-capture.1 \
    share/doc/vestrimo/README.md share/doc/vestrimo/LICENSE \
    include/vestrimo/math/vec3.h include/vestrimo/math/matrix4.h \
    include/vestrimo/scene/scene.h include/vestrimo/engine/render_engine.h \
    lib/libvestrimo.a lib/pkgconfig/vestrimo.pc \
    lib/cmake/Vestrimo/VestrimoConfig.cmake lib/cmake/Vestrimo/VestrimoConfigVersion.cmake \
    lib/cmake/Vestrimo/VestrimoTargets.cmake; do
    [ -f "$prefix/$f" ] || fail "$f is missing"
done
for size in 16 24 32 48 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/vestrimo.png"
    if [ ! -f "$icon" ]; then
        fail "no ${size}x${size} icon"
    elif [ "$(png_size "$icon")" != "${size}x${size}" ]; then
        fail "the ${size}x${size} icon is $(png_size "$icon") pixels"
    fi
done

# Installed headers name each other as <vestrimo/...>: a consumer's include path holds
# include/ alone.
if grep -rn '#include "' "$prefix/include/vestrimo"; then
    fail "installed headers include each other by source-tree paths"
fi

say "checking the desktop entry and the manual pages"
out="$(desktop-file-validate "$prefix/share/applications/vestrimo.desktop" 2>&1)" || true
[ -z "$out" ] || fail "desktop-file-validate: $out"
for page in vestrimo.1 vestrimo-capture.1; do
    out="$(groff -man -ww -z "$prefix/share/man/man1/$page" 2>&1)" || true
    [ -z "$out" ] || fail "groff on $page: $out"
    grep -q "Vestrimo $version" "$prefix/share/man/man1/$page" ||
        fail "$page does not name $version"
done

# ---- The CMake package's version rule: same major version, this one or older.

say "checking the package version rule"
cat >"$work/compatible.cmake" <<'EOF'
include(${VERSION_FILE})
message("${PACKAGE_VERSION_COMPATIBLE}")
EOF
while read -r asked expected; do
    result="$(cmake -DPACKAGE_FIND_VERSION="$asked" -DPACKAGE_FIND_VERSION_MAJOR="${asked%%.*}" \
        -DVERSION_FILE="$prefix/lib/cmake/Vestrimo/VestrimoConfigVersion.cmake" \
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

# ---- The example consumer, with find_package and with pkg-config.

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

say "building the example with find_package(Vestrimo)"
check "configuring the example with CMAKE_PREFIX_PATH" \
    cmake -S "$VESTRIMO_ROOT/examples" -B "$work/example-cmake" -G Ninja \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON
check "building the example with CMake" cmake --build "$work/example-cmake"
run_example cmake "$work/example-cmake/scene_round_trip"

say "building the example with pkg-config"
if pc_version="$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --modversion vestrimo)" &&
    flags="$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs vestrimo)"; then
    [ "$pc_version" = "$version" ] || fail "pkg-config says version $pc_version"
    # shellcheck disable=SC2086
    check "compiling the example with pkg-config's flags" \
        "${CXX:-c++}" "$VESTRIMO_ROOT/examples/scene_round_trip.cpp" $flags \
        -o "$work/example-pkg-config"
    run_example pkg-config "$work/example-pkg-config"
else
    fail "pkg-config does not find vestrimo in the prefix"
fi

# ---- The Debian packages.

say "building the .deb packages"
check "cpack -G DEB" cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb"
arch="$(dpkg --print-architecture)"
deb="$work/deb/vestrimo_${version}_${arch}.deb"
dev_deb="$work/deb/vestrimo-dev_${version}_${arch}.deb"
for d in "$deb" "$dev_deb"; do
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
    contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
    for f in usr/bin/vestrimo usr/bin/vestrimo-capture usr/share/applications/vestrimo.desktop \
        usr/share/icons/hicolor/48x48/apps/vestrimo.png usr/share/man/man1/vestrimo.1 \
        usr/share/doc/vestrimo/LICENSE; do
        grep -qx "\./$f" <<<"$contents" || fail "vestrimo's package lacks /$f"
    done
    if grep -q '^\./usr/include/' <<<"$contents"; then
        fail "vestrimo's package holds the headers"
    fi

    say "running vestrimo-capture from the unpacked package"
    dpkg -x "$deb" "$work/root"
    check "the packaged vestrimo-capture --frames 3" \
        "$work/root/usr/bin/vestrimo-capture" --frames 3 --out "$work/frames"
    for n in 1 2 3; do
        [ -s "$work/frames/frame-000$n.png" ] ||
            fail "the packaged vestrimo-capture wrote no frame $n"
    done
    [ ! -e "$work/frames/frame-0004.png" ] ||
        fail "the packaged vestrimo-capture wrote a fourth frame"
fi
if [ -f "$dev_deb" ]; then
    contents="$(dpkg-deb -c "$dev_deb" | awk '{print $6}')"
    for f in usr/include/vestrimo/scene/scene.h usr/lib/libvestrimo.a \
        usr/lib/cmake/Vestrimo/VestrimoConfig.cmake usr/lib/pkgconfig/vestrimo.pc; do
        grep -qx "\./$f" <<<"$contents" || fail "vestrimo-dev's package lacks /$f"
    done
fi

if [ "$failures" -ne 0 ]; then
    say "$failures install and package checks failed"
    exit 1
fi
say "install and package checks passed"
