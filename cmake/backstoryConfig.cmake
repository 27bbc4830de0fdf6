# find_package(backstory): the targets backstory::backstory (the shared
# library) and backstory::static (the archive, which brings the C++ runtime
# and the threads library with it, so that a C program links it too).
include(CMakeFindDependencyMacro)
find_dependency(Threads)
include("${CMAKE_CURRENT_LIST_DIR}/backstoryTargets.cmake")
