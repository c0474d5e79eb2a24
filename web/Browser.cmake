# The browser build: Debian's emscripten, with the libraries scripts/web-deps.sh built from
# Debian's sources into build/web/deps/install (CMAKE_FIND_ROOT_PATH points there).
if(CAROM_BUILD_TESTS)
  message(FATAL_ERROR "carom: the browser build has no test suite of its own (CAROM_BUILD_TESTS=OFF); "
    "its tests drive the site in Chromium (web/tests)")
endif()

# The header-only libraries come from their Debian packages, seen through the deps folder so the
# host's /usr/include never enters a browser compile.
find_path(CAROM_JSON_INCLUDE nlohmann/json.hpp REQUIRED)
find_path(CAROM_CLI11_INCLUDE CLI/CLI.hpp REQUIRED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${CAROM_JSON_INCLUDE}")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${CAROM_CLI11_INCLUDE}")

find_package(SDL2 REQUIRED)
# SDL_image reads and writes PNG with its own stb_image and miniz here, but its package file asks
# for libpng all the same; an empty stand-in answers it.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
foreach(lib SDL2_image SDL2_ttf)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

# Its libc++ 14 has coroutines under experimental/ only (see Sequence.hpp), which clang 14 takes
# with a warning that they will go in LLVM 15.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The game throws and catches (files, replays, assets); emscripten leaves that out by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
