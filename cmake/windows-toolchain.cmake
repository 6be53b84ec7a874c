# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model: OpenAL Soft needs std::thread and std::mutex). The unsuffixed
# compiler may be the win32 one, so the posix one is named.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KIV_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KIV_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KIV_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KIV_MINGW}-windres)
set(CMAKE_AR ${KIV_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${KIV_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")
# The cross-built dependencies (KIV_WINDOWS_DEPS, passed by the scripts) and
# the MinGW-w64 system folder; programs come from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${KIV_MINGW} $ENV{KIV_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
