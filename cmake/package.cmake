# The Debian packages: backstory (the programs, section games), the shared
# library, and its -dev package, which needs exactly the same version of it.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs library development)
set(CPACK_PACKAGE_NAME backstory)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "backstory developers <backstory@example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "backstory developers <backstory@example.org>")
# Each package's description starts with its own summary line (CPack would
# put one summary before all of them).
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION "background stories for fantasy role-playing-game characters
backstory invents the background story of a fantasy role-playing-game
character (birth, family, childhood, trades, a quest hook, alignment,
looks, marriage and wealth) from weighted random tables and prints it as
English prose. Every story is reproducible from its seed.

backstory-lab tells the story of any seed, finds characters whose story
says what is asked for, exports them as Markdown, as JSON Lines or as
journal entries for Foundry Virtual Tabletop (one JSON line each, for its
Import Data), and counts how the tables are balanced.")
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION "background stories for role-playing-game characters (library)
The shared library of backstory, with a plain C interface: the story of a
seed, its character as JSON, and a search for the first character that
meets conditions on its facts and whose story says given words. Every
story is byte for byte the one that the program backstory tells for that
seed.")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "background stories for role-playing-game characters (development files)
What programs that use the backstory library build with: the C header
backstory/backstory.h, the static library, the CMake package (targets
backstory::backstory and backstory::static) and the pkg-config file.")
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME backstory)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME ${BACKSTORY_LIBRARY_PACKAGE})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${BACKSTORY_DEV_PACKAGE})
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION games)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS library)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# A program built against this version runs with every later one of the
# same SONAME: the interface only adds.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# dpkg runs ldconfig once when the library comes or goes; the symbols file
# gives, for each versioned call, the first version that has it, so that a
# program asks for no later library than the calls it uses need.
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_SOURCE_DIR}/packaging/triggers
    ${CMAKE_CURRENT_SOURCE_DIR}/packaging/symbols)
# The library's packages are Multi-Arch: same, written in after CPack.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/multiarch.cmake)
# Static programs need nothing at run time; a dynamic build asks dpkg what.
if(NOT BACKSTORY_STATIC)
  set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
