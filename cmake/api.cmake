# The calls of the C interface, read from its header, so that every list of
# them (the WebAssembly exports, the shared library's version script) follows
# the header and is never typed again.
function(backstory_api_functions out)
  file(STRINGS ${PROJECT_SOURCE_DIR}/include/backstory/backstory.h declarations REGEX "^BACKSTORY_API ")
  set(names)
  foreach(declaration IN LISTS declarations)
    if(declaration MATCHES "(backstory_[a-z_]+)\\(")
      list(APPEND names ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(NOT names)
    message(FATAL_ERROR "no BACKSTORY_API call found in include/backstory/backstory.h")
  endif()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# Where the project lives, for the packages' metadata (npm, Python, Debian).
set(BACKSTORY_HOMEPAGE "https://backstory.example.org/")
set(BACKSTORY_REPOSITORY "https://git.example.org/backstory.git")
set(BACKSTORY_BUGS "https://backstory.example.org/issues")
set(BACKSTORY_CONTACT_EMAIL "backstory@example.org")
