# Builds the Debian package from the build tree and checks what it holds and what it asks for.
# In: BUILD (the build tree), OUT (a scratch folder). Without dpkg-deb the check is skipped.
find_program(DPKG_DEB dpkg-deb)
if(NOT DPKG_DEB)
  message("skipped: dpkg-deb is not installed")
  return()
endif()
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" -G DEB -B "${OUT}" WORKING_DIRECTORY "${BUILD}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB debs "${OUT}/*.deb")
if(NOT rc EQUAL 0 OR NOT debs)
  message(FATAL_ERROR "cpack -G DEB failed (${rc}): ${out}${err}")
endif()
list(GET debs 0 deb)

execute_process(COMMAND "${DPKG_DEB}" -f "${deb}" Package Section Depends OUTPUT_VARIABLE fields)
foreach(wanted "Package: carom" "Section: games" "libsdl2-2.0-0" "libsdl2-image-2.0-0" "libsdl2-ttf-2.0-0"
               "libbox2d2" "libfontconfig1" "fonts-dejavu-core")
  string(FIND "${fields}" "${wanted}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the package's control fields lack ${wanted}:\n${fields}")
  endif()
endforeach()

# The sounds play on SDL's own audio: the mixer library and all it loads stay off the player's machine.
string(FIND "${fields}" "libsdl2-mixer" at)
if(NOT at LESS 0)
  message(FATAL_ERROR "the package still asks for the SDL mixer:\n${fields}")
endif()

execute_process(COMMAND "${DPKG_DEB}" -c "${deb}" OUTPUT_VARIABLE files)
foreach(wanted ./usr/bin/carom ./usr/${WINDOW_MODULE} ./usr/share/carom/levelballdata ./usr/share/carom/sprites/table.svg
               ./usr/share/carom/sounds/cuehit.wav ./usr/share/applications/carom.desktop
               ./usr/share/metainfo/carom.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/carom.svg
               ./usr/share/icons/hicolor/16x16/apps/carom.png ./usr/share/icons/hicolor/512x512/apps/carom.png)
  string(FIND "${files}" " ${wanted}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "the package lacks ${wanted}")
  endif()
endforeach()
