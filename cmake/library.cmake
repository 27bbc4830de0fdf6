# The library for other programs: the C interface of
# include/backstory/backstory.h over the core, the story and the pattern
# dialect, as a static and a shared library (whose SONAME carries the
# interface's version). Only the interface's calls are exported.
set(BACKSTORY_API_VERSION 1)
# The core and the pattern dialect are compiled a second time here: the
# library's objects are position-independent, hide every symbol but the
# interface's and hold machine code (no link-time bytecode), where the
# programs' are static, optimised across files and see one another.
add_library(backstory_objects OBJECT ${CORE_SOURCES} ${FIND_SOURCES} src/api/backstory.cc)
target_include_directories(backstory_objects PUBLIC src include ${CMAKE_CURRENT_BINARY_DIR}/generated)
set_target_properties(backstory_objects PROPERTIES POSITION_INDEPENDENT_CODE ON
                      C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_compile_definitions(backstory_objects PRIVATE BACKSTORY_SHARED_BUILD)
if(BACKSTORY_GENERIC_POSIX)
  target_compile_definitions(backstory_objects PRIVATE BACKSTORY_GENERIC_POSIX)
endif()
add_library(backstory_static STATIC $<TARGET_OBJECTS:backstory_objects>)
add_library(backstory_shared SHARED $<TARGET_OBJECTS:backstory_objects>)
foreach(library backstory_static backstory_shared)
  set_target_properties(${library} PROPERTIES OUTPUT_NAME backstory)
  target_include_directories(${library} PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
                             $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_link_libraries(${library} PRIVATE Threads::Threads)
endforeach()
set_target_properties(backstory_shared PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${BACKSTORY_API_VERSION}
                      EXPORT_NAME backstory)
set_target_properties(backstory_static PROPERTIES EXPORT_NAME static)
# The archive is linked by other people's compilers: it must hold machine
# code, not the bytecode of this compiler's link-time optimisation (GCC's
# slim objects, clang's bitcode), which only the same compiler could read.
set_target_properties(backstory_objects PROPERTIES INTERPROCEDURAL_OPTIMIZATION OFF)
# What a program must link besides the archive, written in: the C++
# runtime that the compiler's C driver leaves out (libstdc++ and libm for
# GCC), and the threads library.
set(BACKSTORY_CXX_RUNTIME ${CMAKE_CXX_IMPLICIT_LINK_LIBRARIES})
list(REMOVE_ITEM BACKSTORY_CXX_RUNTIME c gcc gcc_s gcc_eh)
list(REMOVE_DUPLICATES BACKSTORY_CXX_RUNTIME)
target_link_libraries(backstory_static PRIVATE ${BACKSTORY_CXX_RUNTIME})
