#!/usr/bin/env bash
# The README's layout tables against the tree: every top-level folder has a row, and every
# row names a folder that is there. A folder is top-level when git tracks a file under it
# (outside a git checkout: any folder but the build trees).
# Usage: tests/readme_layout_test.sh SOURCE_DIR. Exits non-zero, naming the folders, if not.
set -euo pipefail
root="${1:?usage: readme_layout_test.sh SOURCE_DIR}"

# The first cell of each row under "## Layout", up to the next heading: `folder/` or
# `folder/sub/`; its first component.
listed="$(awk '/^## / { inside = ($0 == "## Layout") } inside && /^\| `[^`]*\/`/' "$root/README.md" |
    sed 's/^| `\([^`/]*\)\/.*/\1/' | sort -u)"

if git -C "$root" rev-parse --show-toplevel >/dev/null 2>&1 &&
    [ "$(cd "$root" && pwd -P)" = "$(cd "$(git -C "$root" rev-parse --show-toplevel)" && pwd -P)" ]; then
    present="$(git -C "$root" ls-files | sed -n 's|^\([^/]*\)/.*|\1|p' | sort -u)"
else
    present="$(find "$root" -mindepth 1 -maxdepth 1 -type d ! -name .git ! -name 'build*' \
        -printf '%f\n' | sort -u)"
fi

status=0
missing="$(comm -13 <(echo "$listed") <(echo "$present"))"
if [ -n "$missing" ]; then
    echo "README.md's layout has no row for:" $missing >&2
    status=1
fi
stale="$(comm -23 <(echo "$listed") <(echo "$present"))"
if [ -n "$stale" ]; then
    echo "README.md's layout names folders that are not there:" $stale >&2
    status=1
fi
exit "$status"
