# Installed files of the window program: the binary, its desktop entry and its
# icon, as an SVG and as bitmaps rendered from that SVG at build time.
include(GNUInstallDirs)
install(TARGETS ardovance RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(ARDOVANCE_ICON_SVG ${CMAKE_SOURCE_DIR}/resources/art/a_icon.svg)
add_executable(ardovance_render_icon render_icon.cpp)
target_link_libraries(ardovance_render_icon PRIVATE Qt6::Svg Qt6::Gui)

set(ardovance_icon_pngs)
foreach(side 48 256)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${side}x${side}/ardovance.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${side}x${side}
    COMMAND ardovance_render_icon ${ARDOVANCE_ICON_SVG} ${side} ${png}
    DEPENDS ardovance_render_icon ${ARDOVANCE_ICON_SVG}
    COMMENT "Rendering the ${side} pixel icon"
    VERBATIM)
  list(APPEND ardovance_icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps)
endforeach()
add_custom_target(ardovance_icons ALL DEPENDS ${ardovance_icon_pngs})

install(FILES ${ARDOVANCE_ICON_SVG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ardovance.svg)
install(FILES ${CMAKE_SOURCE_DIR}/resources/ardovance.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
