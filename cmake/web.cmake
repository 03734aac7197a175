# The browser build (the web preset, configured through emcmake by scripts/web). The libraries come
# from the prefix scripts/web builds from Debian's source packages; header-only libraries from the
# prefix's links to their Debian folders. They carry the target names the desktop build finds.
set(TIMBERHOLD_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/web installed the browser build's libraries")
if(NOT EXISTS "${TIMBERHOLD_WEB_PREFIX}/.built")
    message(FATAL_ERROR "No browser libraries in ${TIMBERHOLD_WEB_PREFIX}: build with scripts/web")
endif()
set(WEB_INCLUDE "${TIMBERHOLD_WEB_PREFIX}/include")
set(SDL2_DIR "${CMAKE_CURRENT_LIST_DIR}/web" CACHE PATH "" FORCE)
set(SDL2_mixer_DIR "${CMAKE_CURRENT_LIST_DIR}/web" CACHE PATH "" FORCE)

# nlohmann-json reports errors by throwing; the engine catches content errors.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
# Coroutines hand control from one to the next with tail calls, which wasm has as a feature.
add_compile_options(-mtail-call)
add_link_options(-fexceptions)
# Emscripten's libc++ has coroutines only under std::experimental; cmake/web/include names them
# where the standard puts them.
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/web/include")
add_compile_options("SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/web/include/ranges_compat.h")

function(web_header_library target)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${target} SYSTEM INTERFACE "${WEB_INCLUDE}")
    target_compile_definitions(${target} INTERFACE ${ARGN})
endfunction()
web_header_library(glm::glm)
web_header_library(nlohmann_json::nlohmann_json)
web_header_library(fmt::fmt FMT_HEADER_ONLY)
web_header_library(spdlog::spdlog)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)
# stb is included as <stb/...> from the same folder.
include_directories(SYSTEM "${WEB_INCLUDE}")

add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${WEB_INCLUDE}/bullet")
foreach(lib BulletDynamics BulletCollision LinearMath)
    target_link_libraries(PkgConfig::BULLET INTERFACE "${TIMBERHOLD_WEB_PREFIX}/lib/lib${lib}.a")
endforeach()

add_library(SQLite::SQLite3 STATIC IMPORTED GLOBAL)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${TIMBERHOLD_WEB_PREFIX}/lib/libsqlite3.a")

# WebGL 2 is OpenGL ES 3.0.
add_library(PkgConfig::GLES INTERFACE IMPORTED GLOBAL)
target_link_options(PkgConfig::GLES INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# The fonts cut down to the characters the game bakes (U+0020..U+00FF, see engine/ui/font.cpp):
# 41 KB instead of 1.47 MB. fontTools comes with Debian's python3-fonttools, for Debian's python.
find_program(TIMBERHOLD_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(WEB_FONTS "${CMAKE_BINARY_DIR}/fonts")
set(WEB_FONT_SOURCE /usr/share/fonts/truetype/dejavu)
set(WEB_FONT_FILES)
foreach(font DejaVuSans DejaVuSans-Bold)
    add_custom_command(OUTPUT "${WEB_FONTS}/${font}.ttf"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${WEB_FONTS}"
        COMMAND ${TIMBERHOLD_FONT_PYTHON} -m fontTools.subset "${WEB_FONT_SOURCE}/${font}.ttf"
                --unicodes=U+0020-00FF --no-hinting --output-file=${WEB_FONTS}/${font}.ttf
        DEPENDS "${WEB_FONT_SOURCE}/${font}.ttf"
        COMMENT "Cutting ${font} down to the game's characters" VERBATIM)
    list(APPEND WEB_FONT_FILES "${WEB_FONTS}/${font}.ttf")
endforeach()
add_custom_target(timberhold_web_fonts DEPENDS ${WEB_FONT_FILES})

# Links `target` as the page's program into <build>/site, everything a web host serves: the .js
# and .wasm, the content, the generated sounds and the fonts packed into timberhold.data at the
# paths the desktop program reads them from, then tools/web_site.py's page, worker, manifest,
# icons and gzip copies.
function(web_page target)
    set(page "${PROJECT_SOURCE_DIR}/src/app/browser")
    set(site "${CMAKE_BINARY_DIR}/site")
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${site}")
    target_link_options(${target} PRIVATE
        -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMALLOC=emmalloc -lidbfs.js
        "SHELL:--pre-js ${page}/page.js"
        "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
        "SHELL:--preload-file ${CMAKE_BINARY_DIR}/assets@/assets")
    foreach(font ${WEB_FONT_FILES})
        get_filename_component(name "${font}" NAME)
        target_link_options(${target} PRIVATE "SHELL:--preload-file ${font}@${WEB_FONT_SOURCE}/${name}")
    endforeach()
    add_dependencies(${target} timberhold_web_fonts)
    file(GLOB_RECURSE content CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/*")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${content} "${page}/page.js" ${WEB_FONT_FILES})
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    # The script leaves unchanged files as they were, so the server's dates stay true: a stamp
    # tells the build it has run.
    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/site.stamp")
    add_custom_command(OUTPUT "${stamp}"
        COMMAND ${Python3_EXECUTABLE} "${PROJECT_SOURCE_DIR}/tools/web_site.py" "${site}" "${page}"
        COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
        DEPENDS ${target} "${PROJECT_SOURCE_DIR}/tools/web_site.py" "${page}/index.html" "${page}/sw.js"
                "${page}/manifest.webmanifest"
        COMMENT "Writing the page, its worker and its icons into ${site}" VERBATIM)
    add_custom_target(${target}_site ALL DEPENDS "${stamp}")
endfunction()
