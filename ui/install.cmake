# Installed icons made from our artwork: the program's and the saved game's,
# each as an SVG and as bitmaps rendered from that SVG at build time. The
# programs and the other installed files are in cmake/packaging.cmake.
include(GNUInstallDirs)

add_executable(ardovance_render_icon render_icon.cpp)
target_link_libraries(ardovance_render_icon PRIVATE Qt6::Svg Qt6::Gui)

set(ardovance_icon_pngs)
# Installs SVG as the icon NAME of the theme's CONTEXT (apps, mimetypes).
function(ardovance_install_icon svg name context)
  install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/${context}
          RENAME ${name}.svg)
  set(pngs ${ardovance_icon_pngs})
  foreach(side 48 256)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/icons/${side}x${side}/${context})
    set(png ${folder}/${name}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ardovance_render_icon ${svg} ${side} ${png}
      DEPENDS ardovance_render_icon ${svg}
      COMMENT "Rendering the ${side} pixel icon ${name}"
      VERBATIM)
    list(APPEND pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/${context})
  endforeach()
  set(ardovance_icon_pngs ${pngs} PARENT_SCOPE)
endfunction()

ardovance_install_icon(${CMAKE_SOURCE_DIR}/resources/art/a_icon.svg ardovance apps)
ardovance_install_icon(${CMAKE_SOURCE_DIR}/resources/package/application-x-ardovance-game.svg
                       application-x-ardovance-game mimetypes)
add_custom_target(ardovance_icons ALL DEPENDS ${ardovance_icon_pngs})
