# The browser build's libraries, compiled with Emscripten from Debian's source packages into
# build/web-deps/prefix. Sourced by scripts/web after scripts/deps.sh.
# usage: build_web_deps

WEB_PACKAGES=(emscripten node-acorn chromium dpkg-dev tcl make gcc python3 python3-fonttools cmake ninja-build
    nlohmann-json3-dev libglm-dev libspdlog-dev libfmt-dev libstb-dev fonts-dejavu-core)

WEB_DEPS="$PWD/build/web-deps"
WEB_PREFIX="$WEB_DEPS/prefix"
# Compile jobs for the libraries and the game: the cores, at most 3 (the machine may be shared).
WEB_DEPS_JOBS="${WEB_DEPS_JOBS:-$(($(nproc) < 3 ? $(nproc) : 3))}"
# Emscripten's JavaScript tools need acorn, which Debian installs outside Node's own search path.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
WEB_DEPS_CFLAGS="-Os"

# A private apt whose deb-src lines mirror the machine's own Debian sources; the system's apt
# configuration is never touched.
web_apt() {
    local dir="$WEB_DEPS/apt"
    if [[ ! -f "$dir/apt.conf" ]]; then
        mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial" "$dir/sources.list.d"
        web_source_lines >"$dir/sources.list.d/debian-src.sources"
        cat >"$dir/apt.conf" <<EOF
Dir::State::Lists "$dir/lists";
Dir::Cache "$dir/cache";
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$dir/sources.list.d";
APT::Sandbox::User "$(id -un)";
EOF
        APT_CONFIG="$dir/apt.conf" apt-get update -qq
    fi
    APT_CONFIG="$dir/apt.conf" apt-get "$@"
}

# deb-src stanzas for every enabled Debian source of this release (third-party archives skipped).
web_source_lines() {
    local codename
    codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$f" ]] || continue
        # One stanza per paragraph; keep those whose suites belong to this release.
        awk -v rel="$codename" 'BEGIN { RS = ""; ORS = "\n\n" }
            $0 ~ "Suites:[ \t]*" rel "([ \t\n-]|$)" { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f "$f" ]] || continue
        # "deb [options] URI SUITE COMPONENTS..." as a stanza; options other than signed-by dropped.
        awk -v rel="$codename" '$1 == "deb" {
            i = 2; key = ""
            if ($i ~ /^\[/) {
                for (; i <= NF; i++) {
                    if ($i ~ /signed-by=/) { key = $i; sub(/.*signed-by=/, "", key); sub(/\]$/, "", key) }
                    if ($i ~ /\]$/) { i++; break }
                }
            }
            if ($(i + 1) !~ "^" rel "($|-)") next
            printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $i, $(i + 1)
            for (j = i + 2; j <= NF; j++) printf " %s", $j
            if (key != "") printf "\nSigned-By: %s", key
            printf "\n\n"
        }' "$f"
    done
}

# Unpacks a Debian source package under build/web-deps/src (once); prints its folder.
web_source() {
    local pkg="$1" src="$WEB_DEPS/src"
    mkdir -p "$src"
    if ! compgen -G "$src/$pkg-[0-9]*/" >/dev/null; then
        (cd "$src" && web_apt source -qq "$pkg" >&2)
    fi
    compgen -G "$src/$pkg-[0-9]*/" | head -n 1
}

web_cmake_lib() {
    local name="$1" dir="$2"
    shift 2
    local log="$WEB_DEPS/build/$name.log"
    if ! emcmake cmake -S "$dir" -B "$WEB_DEPS/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DCMAKE_C_FLAGS="$WEB_DEPS_CFLAGS" -DCMAKE_CXX_FLAGS="$WEB_DEPS_CFLAGS" \
        -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$log" 2>&1; then
        cat "$log" >&2
        return 1
    fi
}

# Compiles every C file of the given folders (relative to src; a C file names just itself) into one
# archive, in parallel.
# SDL and SDL_mixer ship a fixed configuration for Emscripten, so they need no configure step,
# which would spend minutes linking test programs.
web_compile_c() {
    local lib="$1" root="$2" flags="$3" out="$WEB_DEPS/build/${1%.a}"
    shift 3
    mkdir -p "$out"
    local d
    for d in "$@"; do find "$root/${d#.}" -maxdepth 1 -name '*.c'; done | sort |
        xargs -P "$WEB_DEPS_JOBS" -I{} sh -c \
            'f="$1"; o="$2/$(echo "${f#$3/}" | tr / _).o"; emcc $4 -c "$f" -o "$o"' _ {} "$out" "$root" "$flags"
    rm -f "$WEB_PREFIX/lib/$lib"
    emar rcs "$WEB_PREFIX/lib/$lib" "$out"/*.o
}

build_web_sdl2() {
    local dir
    dir="$(web_source libsdl2)"
    mkdir -p "$WEB_PREFIX/include/SDL2" "$WEB_PREFIX/lib"
    cp "$dir"/include/*.h "$WEB_PREFIX/include/SDL2/"
    # The browser's own backends and what they build on; the rest of SDL stays out.
    web_compile_c libSDL2.a "$dir/src" "$WEB_DEPS_CFLAGS -w -I$WEB_PREFIX/include/SDL2" \
        . atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file filesystem/emscripten \
        haptic haptic/dummy joystick joystick/emscripten locale locale/emscripten loadso/dlopen misc \
        misc/emscripten power power/emscripten render render/opengles2 render/software sensor \
        sensor/dummy stdlib thread thread/generic timer timer/unix video video/dummy video/emscripten \
        video/yuv2rgb
}

build_web_sdl2_mixer() {
    local dir
    dir="$(web_source libsdl2-mixer)"
    cp "$dir"/include/SDL_mixer.h "$WEB_PREFIX/include/SDL2/"
    # The game decodes its own clips and hands the mixer samples: no decoder goes in.
    web_compile_c libSDL2_mixer.a "$dir/src" \
        "$WEB_DEPS_CFLAGS -w -I$WEB_PREFIX/include/SDL2 -I$dir/src -I$dir/src/codecs" . codecs
}

# Ogg Vorbis's encoder, for the sound generator the build runs under Node (the game decodes with
# stb_vorbis).
build_web_vorbis() {
    local ogg vorbis inc="$WEB_PREFIX/include"
    ogg="$(web_source libogg)"
    vorbis="$(web_source libvorbis)"
    mkdir -p "$inc/ogg" "$inc/vorbis" "$WEB_PREFIX/lib"
    cp "$ogg"/include/ogg/ogg.h "$ogg"/include/ogg/os_types.h "$inc/ogg/"
    cp "$vorbis"/include/vorbis/codec.h "$vorbis"/include/vorbis/vorbisenc.h "$inc/vorbis/"
    # What libogg's configure writes for a target with <stdint.h>.
    cat >"$inc/ogg/config_types.h" <<'EOF'
#ifndef __CONFIG_TYPES_H__
#define __CONFIG_TYPES_H__
#include <stdint.h>
typedef int16_t ogg_int16_t;
typedef uint16_t ogg_uint16_t;
typedef int32_t ogg_int32_t;
typedef uint32_t ogg_uint32_t;
typedef int64_t ogg_int64_t;
typedef uint64_t ogg_uint64_t;
#endif
EOF
    web_compile_c libogg.a "$ogg/src" "$WEB_DEPS_CFLAGS -w -I$inc" .
    # The library's own files, without its tuning programs and the file reader.
    local f files=()
    for f in analysis bitrate block codebook envelope floor0 floor1 info lookup lpc lsp mapping0 mdct psy \
        registry res0 sharedbook smallft synthesis vorbisenc window; do files+=("$f.c"); done
    web_compile_c libvorbis.a "$vorbis/lib" "$WEB_DEPS_CFLAGS -w -I$inc -I$vorbis/lib" "${files[@]}"
}

build_web_bullet() {
    local dir build="$WEB_DEPS/build/bullet"
    dir="$(web_source bullet)"
    web_cmake_lib bullet "$dir" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
        -DBUILD_EXTRAS=OFF -DBUILD_BULLET3=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
        -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON
    # Only the three libraries the engine links; their headers are copied as Bullet lays them out.
    local libs=(BulletDynamics BulletCollision LinearMath)
    cmake --build "$build" -j "$WEB_DEPS_JOBS" --target "${libs[@]}" >/dev/null
    mkdir -p "$WEB_PREFIX/lib" "$WEB_PREFIX/include/bullet"
    local lib
    for lib in "${libs[@]}"; do cp "$(find "$build" -name "lib$lib.a" | head -n 1)" "$WEB_PREFIX/lib/"; done
    (cd "$dir/src" && find . -name '*.h' -exec cp --parents {} "$WEB_PREFIX/include/bullet/" \;)
}

build_web_sqlite() {
    local dir build="$WEB_DEPS/build/sqlite"
    dir="$(web_source sqlite3)"
    # The amalgamation is generated by the source tree's own build (it needs tclsh).
    mkdir -p "$build" "$WEB_PREFIX/lib" "$WEB_PREFIX/include"
    (cd "$build" && "$dir/configure" -q >/dev/null && make -s sqlite3.c sqlite3.h >/dev/null)
    emcc $WEB_DEPS_CFLAGS -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c "$build/sqlite3.c" \
        -o "$build/sqlite3.o"
    emar rcs "$WEB_PREFIX/lib/libsqlite3.a" "$build/sqlite3.o"
    cp "$build/sqlite3.h" "$WEB_PREFIX/include/"
}

# Header-only libraries come from their Debian packages through links to exactly their folders.
link_web_headers() {
    local inc="$WEB_PREFIX/include" d
    mkdir -p "$inc"
    for d in nlohmann glm spdlog fmt stb; do ln -sfn "/usr/include/$d" "$inc/$d"; done
}

build_web_deps() {
    local step recipe stamp
    mkdir -p "$WEB_DEPS/build" "$WEB_PREFIX"
    for step in sdl2 sdl2_mixer vorbis bullet sqlite; do
        # A library is rebuilt when its recipe changes: its function, the helpers and the flags.
        recipe="$( (declare -f "build_web_$step" web_compile_c web_cmake_lib; echo "$WEB_DEPS_CFLAGS") |
            sha256sum | cut -d' ' -f1)"
        stamp="$WEB_DEPS/build/$step.done"
        [[ -f "$stamp" && "$(cat "$stamp")" == "$recipe" ]] && continue
        echo "Building $step for the browser"
        "build_web_$step"
        echo "$recipe" >"$stamp"
    done
    link_web_headers
    touch "$WEB_PREFIX/.built"
}
