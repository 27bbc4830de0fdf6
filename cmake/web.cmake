# The page and the npm package (emcmake cmake; see `make web`): the core
# compiled to WebAssembly, the site (the page with its scripts and styles in
# one file, the core's backstory.wasm beside it and the same as base64 in
# backstory-wasm.js for file://), and the package's directory.
# The library's calls and the page's, over the core and the pattern
# dialect: one set of objects for the page and for the npm package.
# SIMD and optimisation across files tell a story about a fifth faster;
# WebAssembly has no fused multiply-add to contract into, and the doubles
# stay IEEE, so the stories stay the native lab's (the tests compare).
# A real turned into an integer without a guard around the instruction
# (nontrapping-fptoint: the two differ only on a real that does not fit,
# and a story turns none such: a draw's always fits and every other is
# checked by ToInt32), and memcpy as one instruction (bulk-memory), tell
# and find about a tenth faster again in Chromium. Every browser that has
# the SIMD has both.
set(BACKSTORY_WASM_FLAGS -msimd128 -mnontrapping-fptoint -mbulk-memory -flto)
# What runs once a search or a story (reading a query and the conditions,
# the facts' lists, bounds and ties, the card and the exports) is built for
# size. The telling, the matching and the library's calls that run a
# search's seeds are built for speed: built for size they tell at half the
# rate and find at a quarter of it. The choices' file decides a story's
# facts in a search by choices too; built for size, such a search runs
# within the 2 % that bench/wasm_vs.mjs scatters by (docs/page.md).
set(BACKSTORY_WASM_SMALL src/find/pattern.cc src/find/query.cc src/facts/choose.cc src/facts/card.cc
    src/facts/export.cc src/facts/rows.cc src/facts/ties.cc src/facts/bounds.cc web/entry.cc)
foreach(source ${BACKSTORY_WASM_SMALL})
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${source})
    message(FATAL_ERROR "backstory: cmake/web.cmake builds ${source} for size, and there is no such file")
  endif()
endforeach()
set_source_files_properties(${BACKSTORY_WASM_SMALL} DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTIES COMPILE_OPTIONS -Os)
add_library(backstory_wasm STATIC src/api/backstory.cc)
target_include_directories(backstory_wasm PUBLIC include)
target_link_libraries(backstory_wasm PUBLIC backstory_core backstory_find)
foreach(library backstory_core backstory_find backstory_wasm)
  target_compile_options(${library} PRIVATE ${BACKSTORY_WASM_FLAGS})
endforeach()
# The calls of the C header, read from it, and the allocator the calls'
# buffers come from; the page's own calls (web/entry.cc) are kept by
# EMSCRIPTEN_KEEPALIVE.
backstory_api_functions(BACKSTORY_API_FUNCTIONS)
list(TRANSFORM BACKSTORY_API_FUNCTIONS PREPEND "'_" OUTPUT_VARIABLE BACKSTORY_WASM_EXPORTS)
list(TRANSFORM BACKSTORY_WASM_EXPORTS APPEND "'")
list(JOIN BACKSTORY_WASM_EXPORTS "," BACKSTORY_WASM_EXPORTS)
set(BACKSTORY_WASM_EXPORTS "-sEXPORTED_FUNCTIONS=['_malloc','_free',${BACKSTORY_WASM_EXPORTS}]"
    "-sEXPORTED_RUNTIME_METHODS=['HEAPU8','HEAPU32']")
# The page's own core leaves out the library's calls the page never makes:
# the version, the facts of a seed as JSON (the lists name a character from
# its card), and a search's run, stop, go and count, which its chunk call
# (web/entry.cc) makes for it.
set(BACKSTORY_PAGE_CALLS ${BACKSTORY_API_FUNCTIONS})
list(REMOVE_ITEM BACKSTORY_PAGE_CALLS backstory_version backstory_character backstory_search_run backstory_search_stop backstory_search_go
     backstory_search_looked)
list(TRANSFORM BACKSTORY_PAGE_CALLS PREPEND "'_")
list(TRANSFORM BACKSTORY_PAGE_CALLS APPEND "'")
list(JOIN BACKSTORY_PAGE_CALLS "," BACKSTORY_PAGE_CALLS)
set(BACKSTORY_PAGE_EXPORTS "-sEXPORTED_FUNCTIONS=['_malloc','_free',${BACKSTORY_PAGE_CALLS}]"
    "-sEXPORTED_RUNTIME_METHODS=['HEAPU8','HEAPU32']")
# The page's core. Its module is not written into its glue as base64: the
# page carries it once, compiles it once and hands the compiled module to
# its workers (instantiateWasm), so that no worker parses or compiles it
# again.
add_executable(backstory_web web/entry.cc)
target_link_libraries(backstory_web PRIVATE backstory_wasm)
target_compile_options(backstory_web PRIVATE ${BACKSTORY_WASM_FLAGS})
set_target_properties(backstory_web PROPERTIES OUTPUT_NAME backstory SUFFIX .js)
# Its glue reads only instantiateWasm of what it is handed, and carries
# nothing for the rest; its allocator is emscripten's small one, 2.3 KB
# gzipped less than dlmalloc, at the same find rate in the page
# (bench/web_bench.mjs --vs).
target_link_options(backstory_web PRIVATE ${BACKSTORY_WASM_FLAGS} --no-entry
  -sMODULARIZE=1 -sEXPORT_NAME=createBackstory -sFILESYSTEM=0 "-sINCOMING_MODULE_JS_API=['instantiateWasm']"
  -sMALLOC=emmalloc
  -sENVIRONMENT=web,worker -sINITIAL_MEMORY=4MB -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=256KB
  ${BACKSTORY_PAGE_EXPORTS})
# The npm package's core: an ES module with its WebAssembly inside, for
# Node and browsers alike. It is compiled when first used, synchronously (a
# few milliseconds for its size, which every browser allows on its main
# thread), so that the package needs no top-level await and its calls need
# no await either.
add_executable(backstory_npm web/entry.cc)
target_link_libraries(backstory_npm PRIVATE backstory_wasm)
target_compile_options(backstory_npm PRIVATE ${BACKSTORY_WASM_FLAGS})
set_target_properties(backstory_npm PROPERTIES OUTPUT_NAME core SUFFIX .mjs RUNTIME_OUTPUT_DIRECTORY npm)
target_link_options(backstory_npm PRIVATE ${BACKSTORY_WASM_FLAGS} --no-entry
  -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createCore -sSINGLE_FILE=1 -sFILESYSTEM=0 -sWASM_ASYNC_COMPILATION=0
  -sENVIRONMENT=web,worker -sINITIAL_MEMORY=4MB -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=256KB
  ${BACKSTORY_WASM_EXPORTS})
# The native tests' cases of what the automata look for first, run on the
# WebAssembly build's own SIMD (tests/node/literal.test.mjs runs it).
add_executable(literal_check tests/wasm/literal_check.cc)
target_include_directories(literal_check PRIVATE tests)
target_link_libraries(literal_check PRIVATE backstory_find)
target_compile_options(literal_check PRIVATE ${BACKSTORY_WASM_FLAGS})
target_link_options(literal_check PRIVATE ${BACKSTORY_WASM_FLAGS} -sENVIRONMENT=node -sSINGLE_FILE=1)
set_target_properties(literal_check PROPERTIES SUFFIX .cjs)
# The npm package's directory: the core, the calls, the entry and its
# types, and package.json with the version as npm has it, x.y.z.
if("${PROJECT_VERSION_PATCH}" STREQUAL "")
  set(BACKSTORY_NPM_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0")
else()
  set(BACKSTORY_NPM_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
endif()
configure_file(js/package.json.in npm/package.json @ONLY)
file(CONFIGURE OUTPUT npm/version.mjs CONTENT
     "// The core's version, as backstory-lab --version gives it.\nexport const version = '${PROJECT_VERSION}';\n")
set(NPM_SOURCES js/index.mjs js/index.d.ts js/README.md js/backstory.mjs js/worker.mjs js/worker-node.mjs
    js/serve.mjs)
add_custom_target(npm ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${NPM_SOURCES} ${CMAKE_CURRENT_BINARY_DIR}/npm/
  WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
  DEPENDS backstory_npm ${NPM_SOURCES}
  COMMENT "Writing the npm package's directory: npm/")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB WEB_FILES CONFIGURE_DEPENDS web/*.html web/*.css web/*.js web/*.mjs web/*.webmanifest web/*.py web/*.png
     web/*.svg js/*.mjs)
set(SITE_FILES site/index.html site/backstory.wasm site/backstory-wasm.js site/sw.js site/manifest.webmanifest
               site/icon.svg site/icon-192.png site/icon-512.png)
add_custom_command(OUTPUT ${SITE_FILES}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/web/assemble.py
          ${CMAKE_CURRENT_SOURCE_DIR}/web $<TARGET_FILE:backstory_web> site
  DEPENDS backstory_web ${WEB_FILES}
  COMMENT "Writing the page: site/index.html and the core, with the manifest, service worker and icons")
add_custom_target(site ALL DEPENDS ${SITE_FILES})
