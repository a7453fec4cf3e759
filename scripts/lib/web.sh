# The web build: Emscripten (the web preset) into build/web-cmake, the page in build/web, and
# its tests in Debian's Chromium driven by playwright-core from npm. Sourced after common.sh.

VESTRIMO_WEB_PAGE_DIR="$VESTRIMO_ROOT/build/web"
VESTRIMO_WEB_BUILD_DIR="$VESTRIMO_ROOT/build/web-cmake"

# What building the page takes: Emscripten, Node for its optimiser, and for the icon's images
# the host's compiler with libpng.
ensure_web_build_packages() {
    ensure_packages cmake ninja-build g++ pkg-config libpng-dev emscripten nodejs
}

# The packages of the web tests and benchmark. Debian's Node comes without npm, which is a
# package of its own there; NodeSource's brings npm along and conflicts with Debian's.
ensure_web_packages() {
    ensure_packages "${VESTRIMO_WEB_PACKAGES[@]}"
    command -v npm >/dev/null || ensure_packages npm
    # The tests use Node's test runner options and a playwright-core that need Node 20.
    local major
    major="$(node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0)"
    if [ "$major" -lt 20 ]; then
        say "FAILED: the web tests need Node.js 20 or later; this machine has" \
            "$(node --version 2>/dev/null || echo none)"
        return 1
    fi
}

# Configures and builds the web preset: the targets given, or everything (the page and the
# test pages). Debian's emcc finds its JavaScript parser through NODE_PATH.
build_web() {
    export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
    build_preset web "$@"
}

# Installs the tests' npm packages (playwright-core, no browser download) as the lock file says.
ensure_web_test_modules() {
    local dir="$VESTRIMO_ROOT/tests/web"
    if [ ! -d "$dir/node_modules/playwright-core" ] ||
        [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
        say "installing the web tests' npm packages (tests/web/node_modules)"
        (cd "$dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
    fi
}

# The Linux build's programs (build/test) whose pictures the browser's are compared with:
# vestrimo-capture (the demonstration's frames) and subset-scene-png (Mesa's OpenGL 1.1).
build_native_references() {
    build_preset test vestrimo-capture subset-scene-png
}

# The web stage of scripts/test: the web build, then the tests under tests/web in headless
# Chromium, one file after another. Returns non-zero if anything failed.
run_web_stage() {
    ensure_packages "${VESTRIMO_PACKAGES[@]}"
    ensure_web_packages || return 1
    build_web || return 1
    build_native_references || return 1
    ensure_web_test_modules || return 1
    say "running the web tests in Chromium"
    VESTRIMO_WEB_PAGE_DIR="$VESTRIMO_WEB_PAGE_DIR" \
        VESTRIMO_WEB_TEST_PAGE_DIR="$VESTRIMO_WEB_BUILD_DIR/tests/web/pages" \
        VESTRIMO_CAPTURE="$VESTRIMO_ROOT/build/test/capture/vestrimo-capture" \
        VESTRIMO_SUBSET_SCENE_PNG="$VESTRIMO_ROOT/build/test/tests/support/subset-scene-png" \
        node --test --test-concurrency=1 "$VESTRIMO_ROOT"/tests/web/*.test.mjs
}
