# Optimised builds take the hardening Debian gives its packages (dpkg-buildflags with
# hardening=+all): stack protector, checked buffer sizes in the C library's calls, control-flow
# protection, read-only relocations bound at start, and a position-independent program. Builds
# under the sanitizers are left alone: the sanitizers watch them, and the C library's own checks
# would stop at a fault before the sanitizer could report it.
#
# A build configured without a type is optimised with debug information, so that a package made
# from a plain configure is hardened too.
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "The type of build" FORCE)
endif()

if(PAGESMITH_SANITIZE OR PAGESMITH_BUILD_FUZZ)
    return()
endif()

include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(PAGESMITH_HARDENED $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
set(PAGESMITH_HARDENING_FLAGS -fstack-protector-strong -Wformat -Werror=format-security)
# Not every processor has it (it is x86's).
check_cxx_compiler_flag(-fcf-protection PAGESMITH_HAVE_CF_PROTECTION)
if(PAGESMITH_HAVE_CF_PROTECTION)
    list(APPEND PAGESMITH_HARDENING_FLAGS -fcf-protection)
endif()
add_compile_options("$<${PAGESMITH_HARDENED}:${PAGESMITH_HARDENING_FLAGS}>")
add_compile_definitions($<${PAGESMITH_HARDENED}:_FORTIFY_SOURCE=2>)
add_link_options("$<${PAGESMITH_HARDENED}:LINKER:-z,relro,-z,now>")

check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
