#!/usr/bin/env bash
# The arm64 build draws the amd64 build's frames: both capture tools render the demonstration
# headless (the arm64 one under QEMU, on arm64's Mesa llvmpipe) and every frame is compared
# pixel by pixel. Equal is expected; Mesa's own arithmetic may differ between the two
# architectures, so a pixel off by up to 2 in a channel is allowed, and counted. Anything more
# (an edge moved, a face in another shade) is a difference in what we compute, and fails.
# Usage: tests/arm64/capture_frames_test.sh ARM64_BUILD AMD64_BUILD. Exits non-zero on failure.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"

arm64_build="${1:?usage: capture_frames_test.sh ARM64_BUILD AMD64_BUILD}"
amd64_build="${2:?usage: capture_frames_test.sh ARM64_BUILD AMD64_BUILD}"
frame_compare="$amd64_build/tests/support/frame-compare"
qemu=/usr/bin/qemu-aarch64-static
# A whole turn of the cube and one frame more, as the Windows builds are compared.
frames=91
allowance=2

work="$(mktemp -d)"
on_exit rm -rf "'$work'"

say "rendering $frames frames with the amd64 and the arm64 (QEMU) vestrimo-capture"
"$amd64_build/capture/vestrimo-capture" --frames "$frames" --out "$work/amd64" >/dev/null
"$qemu" "$arm64_build/capture/vestrimo-capture" --frames "$frames" --out "$work/arm64" >/dev/null

identical=0 near=() beyond=()
for ((frame = 1; frame <= frames; frame++)); do
    name="$(printf 'frame-%04d.png' "$frame")"
    if out="$("$frame_compare" --within "$allowance" "$work/amd64/$name" "$work/arm64/$name")"
    then
        if [ -z "$out" ]; then
            identical=$((identical + 1))
        else
            near+=("$frame")
            echo "frame $frame: $out"
        fi
    else
        beyond+=("$frame")
        echo "frame $frame: ${out:-not made or unreadable}"
    fi
done
[ ! -e "$work/arm64/$(printf 'frame-%04d.png' $((frames + 1)))" ] ||
    beyond+=("more than $frames frames written")

say "arm64 against amd64: $identical of $frames frames identical, ${#near[@]} within" \
    "$allowance${near:+ (${near[*]})}, ${#beyond[@]} beyond${beyond:+ (${beyond[*]})}"
[ "${#beyond[@]}" -eq 0 ]
