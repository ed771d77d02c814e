# Cross-compiling for 64-bit Windows with Debian's MinGW-w64, the POSIX-threads
# variant (the one whose libstdc++ has std::thread and friends).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELLAMOR_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELLAMOR_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELLAMOR_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VELLAMOR_MINGW_PREFIX}-windres)
set(CMAKE_AR ${VELLAMOR_MINGW_PREFIX}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${VELLAMOR_MINGW_PREFIX}-ranlib CACHE FILEPATH "")

# Headers and libraries come from the MinGW sysroot and from prefixes the
# build names (CMAKE_PREFIX_PATH), never from the Linux host.
set(CMAKE_FIND_ROOT_PATH /usr/${VELLAMOR_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
