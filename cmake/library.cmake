# The library for other programs: the C interface of
# include/backstory/backstory.h over the core, the story and the pattern
# dialect, as a static and a shared library (whose SONAME carries the
# interface's version). Only the interface's calls are visible from outside
# either of them.
set(BACKSTORY_API_VERSION 1)
# The core and the pattern dialect are compiled a second time here: the
# library's objects are position-independent, hide every symbol but the
# interface's and hold machine code (no link-time bytecode), where the
# programs' are static, optimised across files and see one another. The
# programs' platform layer and their standard output stay out: a library
# never writes to its host's streams, ends it or handles its signals.
set(BACKSTORY_LIBRARY_SOURCES ${CORE_SOURCES})
list(FILTER BACKSTORY_LIBRARY_SOURCES EXCLUDE REGEX "(^|/)src/platform/|/src/core/output\\.cc$")
add_library(backstory_objects OBJECT ${BACKSTORY_LIBRARY_SOURCES} ${FIND_SOURCES} src/api/backstory.cc)
target_include_directories(backstory_objects PUBLIC src include ${CMAKE_CURRENT_BINARY_DIR}/generated)
set_target_properties(backstory_objects PROPERTIES POSITION_INDEPENDENT_CODE ON
                      C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_compile_definitions(backstory_objects PRIVATE BACKSTORY_SHARED_BUILD)
if(BACKSTORY_GENERIC_POSIX)
  target_compile_definitions(backstory_objects PRIVATE BACKSTORY_GENERIC_POSIX)
endif()
# The interface's calls, read from the header: the shared library's version
# script (one version node for this API version, so that every symbol is
# versioned and nothing else is exported), and the list of the archive's
# global symbols.
backstory_api_functions(BACKSTORY_API_FUNCTIONS)
set(BACKSTORY_SYMBOL_VERSION BACKSTORY_${BACKSTORY_API_VERSION})
list(JOIN BACKSTORY_API_FUNCTIONS ";\n    " BACKSTORY_VERSION_SCRIPT)
file(CONFIGURE OUTPUT backstory.map CONTENT
     "${BACKSTORY_SYMBOL_VERSION} {\n  global:\n    ${BACKSTORY_VERSION_SCRIPT};\n  local:\n    *;\n};\n")
list(JOIN BACKSTORY_API_FUNCTIONS "\n" BACKSTORY_GLOBAL_SYMBOLS)
file(CONFIGURE OUTPUT backstory.symbols CONTENT "${BACKSTORY_GLOBAL_SYMBOLS}\n")

# The archive. On ELF systems it holds one relocatable object, linked from
# all of the library's objects, in which every symbol but the interface's
# calls is made local and the groups that would merge the library's
# template code with a caller's are dissolved: a program that names its own
# classes as the library's internals (a namespace backstory of its own, say)
# links and runs beside it. Elsewhere it holds the objects as they are.
set(BACKSTORY_MERGED_ARCHIVE OFF)
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" AND CMAKE_LINKER AND CMAKE_NM AND CMAKE_OBJCOPY)
  set(BACKSTORY_MERGED_ARCHIVE ON)
endif()
if(BACKSTORY_MERGED_ARCHIVE)
  set(BACKSTORY_MERGED_OBJECT ${CMAKE_CURRENT_BINARY_DIR}/backstory_library.o)
  add_custom_command(OUTPUT ${BACKSTORY_MERGED_OBJECT}
    COMMAND ${CMAKE_COMMAND} -DLINKER=${CMAKE_LINKER} -DNM=${CMAKE_NM} -DOBJCOPY=${CMAKE_OBJCOPY}
            -DSYMBOLS=${CMAKE_CURRENT_BINARY_DIR}/backstory.symbols -DOUTPUT=${BACKSTORY_MERGED_OBJECT}
            "-DOBJECTS=$<TARGET_OBJECTS:backstory_objects>" -P ${PROJECT_SOURCE_DIR}/cmake/archive-object.cmake
    DEPENDS backstory_objects $<TARGET_OBJECTS:backstory_objects> ${CMAKE_CURRENT_BINARY_DIR}/backstory.symbols
            ${PROJECT_SOURCE_DIR}/cmake/archive-object.cmake
    COMMENT "Linking the library's objects into one, with only the interface's calls global" VERBATIM)
  add_library(backstory_static STATIC ${BACKSTORY_MERGED_OBJECT})
  set_target_properties(backstory_static PROPERTIES LINKER_LANGUAGE CXX)
else()
  add_library(backstory_static STATIC $<TARGET_OBJECTS:backstory_objects>)
endif()
add_library(backstory_shared SHARED $<TARGET_OBJECTS:backstory_objects>)
foreach(library backstory_static backstory_shared)
  set_target_properties(${library} PROPERTIES OUTPUT_NAME backstory)
  target_include_directories(${library} PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
                             $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_link_libraries(${library} PRIVATE Threads::Threads)
endforeach()
set_target_properties(backstory_shared PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${BACKSTORY_API_VERSION}
                      EXPORT_NAME backstory)
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
  # Every reference resolved inside (nothing left for the host to provide),
  # and only the version script's calls exported.
  target_link_options(backstory_shared PRIVATE -Wl,--no-undefined
                      -Wl,--version-script=${CMAKE_CURRENT_BINARY_DIR}/backstory.map)
  set_property(TARGET backstory_shared APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/backstory.map)
endif()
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
