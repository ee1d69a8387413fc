# Hunspell as a static library of this tree, from the sources tools/setup.sh unpacks into third_party/hunspell.
set(HUNSPELL_DIR ${CMAKE_SOURCE_DIR}/third_party/hunspell/src/hunspell)
if(NOT EXISTS ${HUNSPELL_DIR}/hunspell.cxx)
  message(FATAL_ERROR "Hunspell's sources are not in ${HUNSPELL_DIR}: run tools/setup.sh")
endif()

# Hunspell 1.7's library: utf_info.hxx is no source of its own, csutil.cxx includes it.
set(HUNSPELL_SOURCES affentry.cxx affixmgr.cxx csutil.cxx filemgr.cxx hashmgr.cxx hunspell.cxx hunzip.cxx
    phonet.cxx replist.cxx suggestmgr.cxx)
list(TRANSFORM HUNSPELL_SOURCES PREPEND ${HUNSPELL_DIR}/)

# Made a function so that the fuzz build can make a second copy with its own compile options.
function(add_hunspell_library name)
  add_library(${name} STATIC ${HUNSPELL_SOURCES})
  target_include_directories(${name} SYSTEM PUBLIC ${HUNSPELL_DIR})
  target_compile_definitions(${name} PUBLIC HUNSPELL_STATIC)
  # C++20, where shifts of negative and overflowing signed values, which its hashing and UTF-8 code make,
  # are defined. Its warnings are not ours to fix.
  set_target_properties(${name} PROPERTIES CXX_STANDARD 20 CXX_EXTENSIONS OFF)
  target_compile_options(${name} PRIVATE -w)
endfunction()

add_hunspell_library(hunspell)
