# Puts the site together (cmake -P, from web/CMakeLists.txt): copies the page's files and the game
# into OUT, the game's files named by their content (carom.1a2b3c4d5e6f.wasm), so a page can only
# ever load the files of its own build; fills in index.html's names and sizes and the service
# worker's version and file list; and compresses every file beside itself (compress.mjs). The
# version is a hash of every file, so any change makes a new offline copy.
foreach(var PAGE GAME REST ICONS ICON_SVG OUT VERSION TOOLS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "MakeSite.cmake: ${var} not given")
  endif()
endforeach()

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")

# Copies FILE into OUT as STEM.HASH.EXT; sets VAR to that name and VAR_SIZE to its size.
function(named var file stem ext)
  file(SHA256 "${file}" hash)
  string(SUBSTRING "${hash}" 0 12 short)
  set(name "${stem}.${short}.${ext}")
  configure_file("${file}" "${OUT}/${name}" COPYONLY)
  file(SIZE "${file}" size)
  set(${var} "${name}" PARENT_SCOPE)
  set(${var}_SIZE "${size}" PARENT_SCOPE)
endfunction()
named(JS "${GAME}/carom.js" carom js)
named(WASM "${GAME}/carom.wasm" carom wasm)
named(DATA "${GAME}/carom.data" carom data)
named(REST "${REST}" rest pack)

file(GLOB icons "${ICONS}/*.png")
file(COPY ${icons} DESTINATION "${OUT}")
file(COPY "${PAGE}/manifest.webmanifest" DESTINATION "${OUT}")
configure_file("${ICON_SVG}" "${OUT}/icon.svg" COPYONLY)

# The version: every file but the page and the worker, which name them.
file(GLOB kept RELATIVE "${OUT}" "${OUT}/*")
list(SORT kept)
set(hashes "")
foreach(name ${kept})
  file(SHA256 "${OUT}/${name}" hash)
  string(APPEND hashes "${hash}")
endforeach()
file(SHA256 "${PAGE}/index.html" page_hash)
file(SHA256 "${PAGE}/sw.js" worker_hash)
set(STORAGE "${TOOLS}/storage.js")  # written into the page
file(SHA256 "${STORAGE}" storage_hash)
string(SHA256 all "${VERSION}${hashes}${page_hash}${worker_hash}${storage_hash}")
string(SUBSTRING "${all}" 0 16 short)
set(VERSION "${VERSION}-${short}")
# The saves' script goes into the page itself, to start with it.
file(READ "${STORAGE}" STORAGE_JS)
configure_file("${PAGE}/index.html" "${OUT}/index.html" @ONLY)

# What the worker keeps before it takes over: the page and what it loads. The home-screen icons
# are kept as the browser first asks for them.
set(FILES "\"./\", \"${JS}\", \"${WASM}\", \"${DATA}\", \"${REST}\", \"manifest.webmanifest\", \"icon.svg\"")
configure_file("${PAGE}/sw.js" "${OUT}/sw.js" @ONLY)

execute_process(COMMAND node "${TOOLS}/compress.mjs" "${OUT}" RESULT_VARIABLE compressed)
if(NOT compressed EQUAL 0)
  message(FATAL_ERROR "MakeSite.cmake: could not compress the site's files")
endif()
