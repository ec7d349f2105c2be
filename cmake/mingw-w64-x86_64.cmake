# Cross build of the Windows plug-in (VantorDrive.dll) with Debian's mingw-w64 toolchain, the
# POSIX-threads variant of x86_64-w64-mingw32 (std::thread and std::mutex through winpthread,
# which the module links statically). Tests run under Wine (wine64) as CTest's emulator.
#
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# or scripts/build-windows.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VANTOR_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VANTOR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VANTOR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VANTOR_MINGW_TRIPLE}-windres)

# Libraries and headers only from the mingw-w64 sysroot; programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VANTOR_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's wine64 package puts its loader outside PATH.
find_program(VANTOR_WINE64 NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine NO_CMAKE_FIND_ROOT_PATH)
if(VANTOR_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VANTOR_WINE64})
endif()

# Programs (the test suites, the renderer) carry their C and C++ runtimes and winpthread, so
# they run under Wine without the toolchain's DLLs beside them, as the plug-in does.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
