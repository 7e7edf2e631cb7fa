# The browser build's libraries: built for wasm from Debian's source packages by
# web/build-libs.sh into FLAK_WEB_PREFIX and linked by path. Emscripten's own ports are off
# (-sUSE_SDL=0): they would download at build time. The targets carry the names the desktop
# build gets from find_package / pkg-config, so the engine and game CMake files stay as they are.
set(FLAK_WEB_PREFIX "" CACHE PATH "where web/build-libs.sh installed the wasm libraries")
if(NOT EXISTS "${FLAK_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "FLAK_WEB_PREFIX (${FLAK_WEB_PREFIX}) holds no wasm SDL2; run scripts/web")
endif()

function(flak_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(name ${ARGN})
    list(APPEND files "${FLAK_WEB_PREFIX}/lib/lib${name}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${FLAK_WEB_PREFIX}/include;${FLAK_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${files}")
endfunction()

flak_web_library(SDL2::SDL2 SDL2)
flak_web_library(SDL2_image::SDL2_image SDL2_image)
flak_web_library(SDL2_ttf::SDL2_ttf SDL2_ttf freetype)
flak_web_library(SDL2_mixer::SDL2_mixer SDL2_mixer)
flak_web_library(PkgConfig::TINYXML tinyxml)
flak_web_library(PkgConfig::LIBMD md)
# The page ships its own font (see FontLibrary); there is no fontconfig in a browser.
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED GLOBAL)

add_compile_options(-fexceptions -sUSE_SDL=0)
add_link_options(-fexceptions -sUSE_SDL=0)
