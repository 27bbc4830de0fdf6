# Cross-compiles static Windows programs (x86-64) with Debian's MinGW-w64,
# the POSIX-threads variant that std::thread needs:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# No Hyperscan (the lab searches with its own automata), no GoogleTest for
# this target: the programs alone.
set(BACKSTORY_USE_HYPERSCAN OFF CACHE BOOL "" FORCE)
set(BACKSTORY_TESTS OFF CACHE BOOL "" FORCE)
set(BACKSTORY_BENCH OFF CACHE BOOL "" FORCE)
set(BACKSTORY_LTO OFF CACHE BOOL "" FORCE)  # LTO and MinGW's emulated thread-locals warn at link time
