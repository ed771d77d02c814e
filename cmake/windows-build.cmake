# The Windows build, included by the top-level CMakeLists when cross-built
# with MinGW-w64: vellamor.exe and vellamor-tool.exe against the real Win32,
# WGL, winmm, GL and GLU, and the zip a Windows player unpacks.

set(VELLAMOR_JPEG_ROOT "" CACHE PATH
  "libjpeg (API 62) built for Windows: include/ and lib/libjpeg.a (scripts/build-libjpeg-windows.sh)")
if(NOT EXISTS "${VELLAMOR_JPEG_ROOT}/lib/libjpeg.a" OR
   NOT EXISTS "${VELLAMOR_JPEG_ROOT}/include/jpeglib.h")
  message(FATAL_ERROR "VELLAMOR_JPEG_ROOT='${VELLAMOR_JPEG_ROOT}' holds no Windows libjpeg; "
    "run scripts/build-windows.sh")
endif()
add_library(vellamor_jpeg STATIC IMPORTED)
set_target_properties(vellamor_jpeg PROPERTIES
  IMPORTED_LOCATION "${VELLAMOR_JPEG_ROOT}/lib/libjpeg.a"
  INTERFACE_INCLUDE_DIRECTORIES "${VELLAMOR_JPEG_ROOT}/include")

set(VELLAMOR_PNG_ROOT "" CACHE PATH
  "zlib and libpng built for Windows: include/, lib/libpng16.a and lib/libz.a (scripts/build-libpng-windows.sh)")
if(NOT EXISTS "${VELLAMOR_PNG_ROOT}/lib/libpng16.a" OR NOT EXISTS "${VELLAMOR_PNG_ROOT}/lib/libz.a" OR
   NOT EXISTS "${VELLAMOR_PNG_ROOT}/include/png.h")
  message(FATAL_ERROR "VELLAMOR_PNG_ROOT='${VELLAMOR_PNG_ROOT}' holds no Windows libpng and zlib; "
    "run scripts/build-windows.sh")
endif()
add_library(vellamor_zlib STATIC IMPORTED)
set_target_properties(vellamor_zlib PROPERTIES
  IMPORTED_LOCATION "${VELLAMOR_PNG_ROOT}/lib/libz.a"
  INTERFACE_INCLUDE_DIRECTORIES "${VELLAMOR_PNG_ROOT}/include")
add_library(vellamor_png STATIC IMPORTED)
set_target_properties(vellamor_png PROPERTIES
  IMPORTED_LOCATION "${VELLAMOR_PNG_ROOT}/lib/libpng16.a"
  INTERFACE_INCLUDE_DIRECTORIES "${VELLAMOR_PNG_ROOT}/include"
  INTERFACE_LINK_LIBRARIES vellamor_zlib)

# msvcrt's printf and scanf are not C99's: "%g" prints three-digit exponents
# and "1.#INF", "%f" reads no inf, nan or hex. MinGW's own versions read and
# print numbers exactly as glibc does, so worlds and tool output agree.
add_compile_definitions(__USE_MINGW_ANSI_STDIO=1)
# libgcc, libstdc++ and winpthread go inside the executables: a player's
# Windows has none of them.
add_link_options(-static)

set(VELLAMOR_WINDOWS_LIBS opengl32 glu32 gdi32 winmm user32 kernel32)

# The game, from the same sources as on Linux; the port is not part of it.
file(GLOB VELLAMOR_GAME_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/world/*.cpp
  ${CMAKE_SOURCE_DIR}/player/*.cpp ${CMAKE_SOURCE_DIR}/render/*.cpp)
list(FILTER VELLAMOR_GAME_SOURCES EXCLUDE REGEX "/app/win_main\\.cpp$")
add_library(vellamor_core STATIC ${VELLAMOR_GAME_SOURCES})
target_include_directories(vellamor_core PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform)
target_link_libraries(vellamor_core PUBLIC vellamor_jpeg ${VELLAMOR_WINDOWS_LIBS})

# WinMain is the entry point of a GUI program: no console window.
add_executable(vellamor WIN32 ${CMAKE_SOURCE_DIR}/app/win_main.cpp)
target_link_libraries(vellamor PRIVATE vellamor_core)

# The world author's command line, a console program; new commands in
# tools/ come along by themselves.
file(GLOB VELLAMOR_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*.cpp
  ${CMAKE_SOURCE_DIR}/tools/commands/*.cpp ${CMAKE_SOURCE_DIR}/tools/maze/*.cpp
  ${CMAKE_SOURCE_DIR}/tools/map/*.cpp ${CMAKE_SOURCE_DIR}/tools/reading/*.cpp)
# Windows' name rules come from the platform's OS-free core, the one home
# the Linux build uses too.
add_executable(vellamor-tool ${VELLAMOR_TOOL_SOURCES}
  ${CMAKE_SOURCE_DIR}/tools/host/tool_host_win32.cpp ${CMAKE_SOURCE_DIR}/platform/core/win_names.cpp
  ${CMAKE_SOURCE_DIR}/packaging/windows/vellamor-tool.rc)
# libpng reads from-image's pictures; stb's PNG writer is one header in a
# folder of stb headers only, so the
# host's copy serves the cross build without exposing any other host header.
find_path(STB_INCLUDE_DIR stb_image_write.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)
target_link_libraries(vellamor-tool PRIVATE vellamor_core vellamor_png)
target_include_directories(vellamor-tool SYSTEM PRIVATE ${STB_INCLUDE_DIR})

# The zip: both programs, the data they read, and a README for players.
install(TARGETS vellamor vellamor-tool RUNTIME DESTINATION .)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION data)
# The player's texts with Windows line ends, which Notepad and cmd expect.
foreach(text README.txt "New maze.bat")
  configure_file("${CMAKE_SOURCE_DIR}/packaging/windows/${text}"
                 "${CMAKE_BINARY_DIR}/packaging/${text}" @ONLY NEWLINE_STYLE CRLF)
  install(FILES "${CMAKE_BINARY_DIR}/packaging/${text}" DESTINATION .)
endforeach()

if(NOT VELLAMOR_VERSION)
  set(VELLAMOR_VERSION "${PROJECT_VERSION}")
endif()
if(NOT VELLAMOR_VERSION)
  set(VELLAMOR_VERSION 0.1.0)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME vellamor)
set(CPACK_PACKAGE_VERSION "${VELLAMOR_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "vellamor-${VELLAMOR_VERSION}-windows-x86_64")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)

# The port's behaviour suite, built against Windows itself.
add_subdirectory(${CMAKE_SOURCE_DIR}/tests/contract ${CMAKE_BINARY_DIR}/tests/contract)
