# Installation, in three parts that the Debian packages follow: the
# programs with their manual pages; the shared library; and what building
# against the library needs (the header, the archive, the CMake package and
# the pkg-config file). Each Debian package has its copyright and changelog.
set(BACKSTORY_LIBRARY_PACKAGE libbackstory${BACKSTORY_API_VERSION})
set(BACKSTORY_DEV_PACKAGE libbackstory-dev)
install(TARGETS backstory backstory-lab RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
find_program(GZIP gzip REQUIRED)
foreach(page backstory backstory-lab)
  configure_file(man/${page}.1.in man/${page}.1 @ONLY)
  add_custom_command(OUTPUT man/${page}.1.gz
    COMMAND ${GZIP} -9nc man/${page}.1 > man/${page}.1.gz
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.1
    COMMENT "Compressing the manual page ${page}(1)")
  list(APPEND MAN_PAGES ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.1.gz)
endforeach()
add_custom_target(man ALL DEPENDS ${MAN_PAGES})
install(FILES ${MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)
configure_file(packaging/changelog.in changelog @ONLY)
add_custom_command(OUTPUT changelog.gz
  COMMAND ${GZIP} -9nc ${CMAKE_CURRENT_BINARY_DIR}/changelog > changelog.gz
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog)
add_custom_target(package_changelog ALL DEPENDS changelog.gz)
install(FILES packaging/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT programs)
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
        RENAME backstory COMPONENT programs)

install(TARGETS backstory_shared backstory_static EXPORT backstoryTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT library
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(FILES include/backstory/backstory.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/backstory
        COMPONENT development)
set(BACKSTORY_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/backstory)
install(EXPORT backstoryTargets NAMESPACE backstory:: DESTINATION ${BACKSTORY_CMAKE_DIR}
        COMPONENT development)
include(CMakePackageConfigHelpers)
# A later version of the same major version will do: within it the
# interface only adds (see the header), and a new API version (a new SONAME)
# comes with a new major version.
write_basic_package_version_file(backstoryConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/backstoryConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/backstoryConfigVersion.cmake
        DESTINATION ${BACKSTORY_CMAKE_DIR} COMPONENT development)
# The pkg-config file names its prefix, which only the installation knows
# (cmake --install --prefix, or /usr in the package): it is written then,
# from the copy configured here with everything else filled in.
list(TRANSFORM BACKSTORY_CXX_RUNTIME PREPEND -l OUTPUT_VARIABLE BACKSTORY_PC_LIBS_PRIVATE)
if(CMAKE_USE_PTHREADS_INIT)
  list(APPEND BACKSTORY_PC_LIBS_PRIVATE -pthread)
endif()
list(JOIN BACKSTORY_PC_LIBS_PRIVATE " " BACKSTORY_PC_LIBS_PRIVATE)
set(prefix "@prefix@")
configure_file(packaging/backstory.pc.in backstory.pc.in @ONLY)
unset(prefix)
install(CODE "
  set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
  configure_file(\"${CMAKE_CURRENT_BINARY_DIR}/backstory.pc.in\" \"${CMAKE_CURRENT_BINARY_DIR}/installed/backstory.pc\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig\" TYPE FILE
       FILES \"${CMAKE_CURRENT_BINARY_DIR}/installed/backstory.pc\")" COMPONENT development)
foreach(component library development)
  if(component STREQUAL library)
    set(package ${BACKSTORY_LIBRARY_PACKAGE})
  else()
    set(package ${BACKSTORY_DEV_PACKAGE})
  endif()
  install(FILES packaging/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()
install(FILES packaging/lintian-overrides-library DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
        RENAME ${BACKSTORY_LIBRARY_PACKAGE} COMPONENT library)
