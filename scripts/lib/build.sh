# Building a configuration of CMakePresets.json, where every build's settings are written once.
# Sourced by common.sh.

# build_preset [--fresh] NAME [TARGET...]: configures and builds the preset NAME into its
# binaryDir (build/NAME; the web preset's is build/web-cmake), the targets given or everything.
# --fresh configures from nothing, so that no setting cached by an earlier configure (by hand,
# with other options) carries into the build.
build_preset() {
    local fresh=()
    if [ "$1" = --fresh ]; then
        fresh=(--fresh)
        shift
    fi
    local preset="$1"
    shift
    local targets=()
    [ "$#" -eq 0 ] || targets=(--target "$@")
    say "configuring the $preset build (preset $preset)"
    cmake --preset "$preset" "${fresh[@]}" >/dev/null
    say "building the $preset build${*:+: $*}"
    cmake --build --preset "$preset" "${targets[@]}"
}
