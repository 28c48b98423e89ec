# Runs lupdate over a copy of the German catalogue, as the update_translations
# target does, and fails unless the copy comes back unchanged and holds no
# unfinished entry: a new text without its translation, a text no longer in
# the sources, or a translation left unfinished all fail.
set(catalogue ${SOURCE_DIR}/resources/translations/ardovance_de.ts)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
configure_file(${catalogue} ${WORK}/ardovance_de.ts COPYONLY)
file(GLOB sources ${SOURCE_DIR}/ui/*.cpp ${SOURCE_DIR}/ui/*.h ${SOURCE_DIR}/ui/dialogs/*.cpp
     ${SOURCE_DIR}/ui/dialogs/*.h)
execute_process(
  COMMAND ${LUPDATE} -I ${SOURCE_DIR} ${OPTIONS} ${sources} ${SOURCE_DIR}/engine/messages.h
          -ts ${WORK}/ardovance_de.ts
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${status}):\n${output}")
endif()
file(READ ${catalogue} committed)
file(READ ${WORK}/ardovance_de.ts updated)
foreach(mark unfinished vanished obsolete)
  if(updated MATCHES "type=\"${mark}\"")
    message(FATAL_ERROR "The German catalogue has ${mark} entries; build the "
                        "update_translations target and translate them.\n${output}")
  endif()
endforeach()
if(NOT committed STREQUAL updated)
  message(FATAL_ERROR "The German catalogue is out of date with the sources; build the "
                      "update_translations target.\n${output}")
endif()
