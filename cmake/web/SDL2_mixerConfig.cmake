# SDL2_mixer as scripts/web builds it for the browser (WAV only).
if(NOT TARGET SDL2_mixer::SDL2_mixer)
    add_library(SDL2_mixer::SDL2_mixer STATIC IMPORTED)
    set_target_properties(SDL2_mixer::SDL2_mixer PROPERTIES
        IMPORTED_LOCATION "${TIMBERHOLD_WEB_PREFIX}/lib/libSDL2_mixer.a"
        INTERFACE_LINK_LIBRARIES SDL2::SDL2)
endif()
set(SDL2_mixer_FOUND TRUE)
