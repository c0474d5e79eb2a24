# Runs the game once with --screenshot and checks that a PNG of the asked size came out.
# In: CAROM (the binary), WORK (a scratch folder for its saves), SHOT (the PNG), WIDTH, HEIGHT.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(REMOVE "${SHOT}")
execute_process(
  COMMAND "${CAROM}" --scene StartScene --size ${WIDTH}x${HEIGHT} --screenshot "${SHOT}"
          --prefs "${WORK}/prefs.json" --data-dir "${WORK}/data"
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "carom exited with ${rc}: ${err}")
endif()
if(NOT EXISTS "${SHOT}")
  message(FATAL_ERROR "no screenshot at ${SHOT}")
endif()

# A PNG starts with its 8-byte signature, then the IHDR chunk: length, type, width, height.
file(READ "${SHOT}" head LIMIT 24 HEX)
string(SUBSTRING "${head}" 0 16 signature)
string(SUBSTRING "${head}" 32 8 w_hex)
string(SUBSTRING "${head}" 40 8 h_hex)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${SHOT} is not a PNG")
endif()
math(EXPR w "0x${w_hex}")
math(EXPR h "0x${h_hex}")
if(NOT w EQUAL WIDTH OR NOT h EQUAL HEIGHT)
  message(FATAL_ERROR "screenshot is ${w}x${h}, expected ${WIDTH}x${HEIGHT}")
endif()
