# Installs the Debian packages the build needs when any is missing. Sourced by run and test.
# usage: ensure_packages pkg...
ensure_packages() {
    local missing=()
    for p in "$@"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    # A fresh machine may have no package lists yet.
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-mixer-dev libvorbis-dev libgles-dev libegl-dev
    libgl1-mesa-dri libegl-mesa0 libbullet-dev libsqlite3-dev nlohmann-json3-dev libglm-dev libspdlog-dev libfmt-dev
    libstb-dev fonts-dejavu-core)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev sqlite3)
# The fuzz preset's compiler and libFuzzer/sanitizer runtimes. Clang 19: clang 14 copies a
# coroutine's function-type prologue into its resume and destroy parts, whose sections
# (coverage puts each function in its own) it cannot then reach, so UBSan's function check
# could not be built.
FUZZ_PACKAGES=(clang-19 libclang-rt-19-dev)
# What CI checks formatting with.
CHECK_PACKAGES=(clang-format)
# What tools/pacing/run draws its plot with.
PACING_PACKAGES=(gnuplot-nox)
