# `cpack -G DEB` in a release build: the installed game as a Debian 12 package. Included from the
# top-level CMakeLists.txt, so CPackConfig.cmake lands in the top of the build tree.
set(CPACK_PACKAGE_NAME carom)
set(CPACK_PACKAGE_VENDOR "carom")
set(CPACK_PACKAGE_CONTACT "carom maintainers <maintainers@users.noreply.c-seed-32f801c8.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "carom billiards for one player, seen from above")
set(CPACK_PACKAGE_DESCRIPTION
  "Three balls and a cue: a shot scores when the cue ball touches both the red and the yellow ball, and cushions hit before the carom earn stars. A campaign of stages, free practice, mouse or touch screen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# What dpkg-shlibdeps finds the binary linked against, and the one font the game draws its words
# in (found through fontconfig at start, so no library names it).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libsdl2-2.0-0 (>= 2.0.18), libsdl2-image-2.0-0 (>= 2.6.0), libsdl2-ttf-2.0-0 (>= 2.0.15), libbox2d2 (>= 2.4.1), libfontconfig1 (>= 2.12.6), fonts-dejavu-core, libstdc++6 (>= 11), libgcc-s1 (>= 3.0), libc6 (>= 2.35)")
set(CPACK_GENERATOR DEB)
include(CPack)
