# Installs the program, its desktop entry and its icon where desktops look for them. The program
# keeps its browser location beside itself; an installed, read-only bin folder sends it to the
# per-user configuration folder instead.
if(NOT TARGET pagesmith)
    return()
endif()

install(TARGETS pagesmith RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/pagesmith.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/pagesmith.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
