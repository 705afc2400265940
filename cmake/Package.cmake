# The Debian package, made by `cpack -G DEB` in a build folder after the program is built (the
# `package` presets do all three steps). Its version is the project's; dpkg-shlibdeps computes its
# dependencies from the program.

# Packaging takes the program as built: it never builds the tests and benchmarks first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pagesmith)
set(CPACK_PACKAGE_VENDOR "Corvane Software")
set(CPACK_PACKAGE_CONTACT "Corvane Software <pagesmith@corvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "build a web home page without writing HTML")
set(CPACK_PACKAGE_DESCRIPTION
    "Corvane Pagesmith is a small desktop program with which a person builds a
single web home page without writing HTML. Element icons (heading, paragraph,
hypertext link, image, table) are dragged into an ordered list that stands for
the page; each element's properties are filled in a form, and the page gets a
title, a META tag and five colours. The page is saved as an HTML file or
previewed in the web browser.")
# Debian's place for packaged programs, whatever prefix `cmake --install` was configured with.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://corvane.example/pagesmith")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
