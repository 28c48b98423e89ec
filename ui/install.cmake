# Installed icons made from our artwork: the program's and the saved game's,
# each as an SVG and as bitmaps rendered from that SVG at build time. The
# programs and the other installed files are in cmake/packaging.cmake.
include(GNUInstallDirs)

add_executable(ardovance_render_icon render_icon.cpp)
target_link_libraries(ardovance_render_icon PRIVATE Qt6::Svg Qt6::Gui)

set(ardovance_icon_pngs)
# The bitmap sizes desktops ask a theme for: menus and panels at 16 to 32,
# launchers and file managers at 48 to 256.
set(ardovance_icon_sides 16 22 32 48 64 128 256)
# Installs SVG as the icon NAME of the theme's CONTEXT (apps, mimetypes),
# with a bitmap at each side; the 16 pixel one is drawn from SMALL_SVG, a
# plainer picture on that grid, as the full one blurs at that size.
function(ardovance_install_icon svg small_svg name context)
  install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/${context}
          RENAME ${name}.svg)
  set(pngs ${ardovance_icon_pngs})
  foreach(side ${ardovance_icon_sides})
    set(source ${svg})
    if(side EQUAL 16)
      set(source ${small_svg})
    endif()
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/icons/${side}x${side}/${context})
    set(png ${folder}/${name}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ardovance_render_icon ${source} ${side} ${png}
      DEPENDS ardovance_render_icon ${source}
      COMMENT "Rendering the ${side} pixel icon ${name}"
      VERBATIM)
    list(APPEND pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/${context})
  endforeach()
  set(ardovance_icon_pngs ${pngs} PARENT_SCOPE)
endfunction()

ardovance_install_icon(${CMAKE_SOURCE_DIR}/resources/art/a_icon.svg
                       ${CMAKE_SOURCE_DIR}/resources/art/a_icon_small.svg ardovance apps)
ardovance_install_icon(${CMAKE_SOURCE_DIR}/resources/package/application-x-ardovance-game.svg
                       ${CMAKE_SOURCE_DIR}/resources/package/application-x-ardovance-game-small.svg
                       application-x-ardovance-game mimetypes)
add_custom_target(ardovance_icons ALL DEPENDS ${ardovance_icon_pngs})
