# Cross-builds the core, kestrovan-cli and their tests for 64-bit Windows with Debian's mingw-w64, and runs the
# results under wine. The posix thread model is the one whose libstdc++ has std::thread and std::mutex, which
# GoogleTest needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KESTROVAN_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KESTROVAN_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KESTROVAN_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KESTROVAN_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KESTROVAN_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A static runtime: the executables run from an unpacked zip, or under wine, without any mingw DLL beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(KESTROVAN_WINE NAMES wine wine64)
if(KESTROVAN_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KESTROVAN_WINE})
endif()
