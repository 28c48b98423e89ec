# Installed files of the window program.
include(GNUInstallDirs)
install(TARGETS ardovance RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
