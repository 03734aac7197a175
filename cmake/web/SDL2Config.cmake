# SDL2 as scripts/web builds it for the browser: one static archive in the web prefix.
if(NOT TARGET SDL2::SDL2)
    add_library(SDL2::SDL2 STATIC IMPORTED)
    set_target_properties(SDL2::SDL2 PROPERTIES
        IMPORTED_LOCATION "${TIMBERHOLD_WEB_PREFIX}/lib/libSDL2.a"
        INTERFACE_INCLUDE_DIRECTORIES "${TIMBERHOLD_WEB_PREFIX}/include/SDL2"
        # SDL's audio resumes the browser's audio context on the first touch through one of these.
        INTERFACE_LINK_OPTIONS "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/sdl_library_funcs.json")
endif()
set(SDL2_FOUND TRUE)
