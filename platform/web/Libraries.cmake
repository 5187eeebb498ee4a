# The browser build's libraries, as the imported targets the desktop build
# gets from pkg-config, over the static libraries that scripts/web builds
# from Debian's sources into PLATTERY_WEB_PREFIX. They are linked by full
# path: emcc would turn -lSDL2_mixer and friends into its own ports.
set(PLATTERY_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for the browser")
set(_web_lib "${PLATTERY_WEB_PREFIX}/lib")
if(NOT EXISTS "${_web_lib}/libSDL2.a")
  message(FATAL_ERROR "PLATTERY_WEB_PREFIX must name the libraries that scripts/web builds")
endif()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${PLATTERY_WEB_PREFIX}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE
  "${_web_lib}/libSDL2_mixer.a" "${_web_lib}/libSDL2_ttf.a" "${_web_lib}/libfreetype.a"
  "${_web_lib}/libSDL2.a")

# WebGL 1 through emscripten's own GLES 2 headers and library.
add_library(PkgConfig::GLES INTERFACE IMPORTED)

add_library(PkgConfig::PNGJPEG INTERFACE IMPORTED)
target_include_directories(PkgConfig::PNGJPEG INTERFACE "${PLATTERY_WEB_PREFIX}/include")
target_link_libraries(PkgConfig::PNGJPEG INTERFACE
  "${_web_lib}/libpng16.a" "${_web_lib}/libjpeg.a" "${_web_lib}/libdeflate.a" "${_web_lib}/libz.a")

add_library(pugixml::pugixml INTERFACE IMPORTED)
target_include_directories(pugixml::pugixml INTERFACE "${PLATTERY_WEB_PREFIX}/include")
target_link_libraries(pugixml::pugixml INTERFACE "${_web_lib}/libpugixml.a")
