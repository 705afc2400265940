# Installs the program where desktops and Debian look for it: the program, its desktop entry, its
# icon (the SVG and the hicolor sizes drawn ahead of time from it), its manual page, its AppStream
# data and its copyright and changelog. The program keeps its browser location beside itself,
# except in a system folder (below /usr or /opt, say) or a folder it cannot write: then in the
# per-user configuration folder.
if(NOT TARGET pagesmith)
    return()
endif()

set(PAGESMITH_APPSTREAM_ID com.corvane.pagesmith)
set(PAGESMITH_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/pagesmith)

install(TARGETS pagesmith RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET pagesmith_live_preview)
    # The program looks for it here, relative to its own folder (PAGESMITH_PLUGIN_FOLDER).
    install(TARGETS pagesmith_live_preview LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/pagesmith)
endif()
install(FILES resources/pagesmith.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/pagesmith.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
    install(FILES resources/drawn/pagesmith-${size}x${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME pagesmith.png)
endforeach()
install(FILES resources/${PAGESMITH_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/debian/copyright DESTINATION ${PAGESMITH_DOC_DIR})

# The manual page and the changelog carry the project's version and go gzipped, without a name or
# time in the gzip header, so that the same sources give the same package.
function(pagesmith_gzipped_file source output)
    set(filled ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${output})
    configure_file(${source} ${filled} @ONLY)
    add_custom_command(OUTPUT ${filled}.gz
                       COMMAND gzip -9nc ${filled} > ${filled}.gz
                       DEPENDS ${filled} VERBATIM)
    set(PAGESMITH_GZIPPED_FILES ${PAGESMITH_GZIPPED_FILES} ${filled}.gz PARENT_SCOPE)
endfunction()
pagesmith_gzipped_file(resources/pagesmith.1.in pagesmith.1)
pagesmith_gzipped_file(resources/debian/changelog.in changelog)
add_custom_target(pagesmith_gzipped_files ALL DEPENDS ${PAGESMITH_GZIPPED_FILES})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/gzipped/pagesmith.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/gzipped/changelog.gz DESTINATION ${PAGESMITH_DOC_DIR})

include(cmake/Package.cmake)
