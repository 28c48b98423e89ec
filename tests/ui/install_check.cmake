# Runs `cmake --install` into a fresh PREFIX and checks the installed files.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
    games/ardovance
    share/applications/ardovance.desktop
    share/icons/hicolor/scalable/apps/ardovance.svg
    share/icons/hicolor/48x48/apps/ardovance.png
    share/icons/hicolor/256x256/apps/ardovance.png)
foreach(file ${expected})
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
execute_process(COMMAND test -x ${PREFIX}/games/ardovance RESULT_VARIABLE executable)
if(NOT executable EQUAL 0)
  message(FATAL_ERROR "games/ardovance is not executable")
endif()

# A PNG's width and height are big-endian words at bytes 16 and 20.
foreach(side 48 256)
  file(READ ${PREFIX}/share/icons/hicolor/${side}x${side}/apps/ardovance.png header
       LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 32 8 width)
  string(SUBSTRING "${header}" 40 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL side OR NOT height EQUAL side)
    message(FATAL_ERROR "the ${side} pixel icon is not a ${side}x${side} PNG")
  endif()
endforeach()

file(STRINGS ${PREFIX}/share/applications/ardovance.desktop entry)
foreach(line "Name=Ardovance" "Exec=ardovance %f" "Icon=ardovance" "Categories=Game;BoardGame;")
  list(FIND entry "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks '${line}'")
  endif()
endforeach()
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${PREFIX}/share/applications/ardovance.desktop
                  RESULT_VARIABLE valid OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT valid EQUAL 0 OR out)
    message(FATAL_ERROR "desktop-file-validate: ${out}")
  endif()
endif()
file(REMOVE_RECURSE ${PREFIX})
