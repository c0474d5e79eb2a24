# Installs the build tree into a fresh prefix. In: BUILD (the build tree), PREFIX.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${out}${err}")
endif()
foreach(file bin/carom ${WINDOW_MODULE})
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "no ${PREFIX}/${file} after the install")
  endif()
endforeach()
