# zorv_library(NAME DIR [DIRS MORE_DIR...] [DEPS ...] [PRIVATE_DEPS ...]): one library per
# engine layer or game subsystem. Sources are every .cpp in DIR (and in each of DIRS, for a
# library whose folders call one another); headers are included as "folder/File.h" from the
# repo root.
#
# A library is a static archive (NAME_archive, written as libNAME.a) that every program and
# test links whole: components register their type names from files nobody references by
# symbol, and a plain static link would drop those files. NAME itself is an interface target
# that carries the archive as $<LINK_LIBRARY:WHOLE_ARCHIVE,...>: link NAME, never the archive,
# so no program links an archive both whole and in part. Programs linked so load none of our
# code at start-up (it is all inside them): no symbol of ours is looked up by the dynamic
# linker, which was most of a start's time with one shared library per layer.
# Settings of the library's own build go through PRIVATE_DEPS (an interface target for
# include folders and the like), as NAME takes no PRIVATE settings.
function(zorv_library name dir)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  set(_globs)
  foreach(_dir IN ITEMS ${dir} ${ARG_DIRS})
    list(APPEND _globs ${CMAKE_SOURCE_DIR}/${_dir}/*.cpp)
  endforeach()
  file(GLOB _src CONFIGURE_DEPENDS ${_globs})
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY ZORV_LIBRARIES ${name})
  if(NOT _src)
    # a layer that has no sources yet: headers only
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name}_archive STATIC ${_src})
  set_target_properties(${name}_archive PROPERTIES OUTPUT_NAME ${name})
  target_include_directories(${name}_archive PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name}_archive PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_archive>")
endfunction()

# zorv_all_libraries(VAR): the names of every zorv_library defined so far.
function(zorv_all_libraries var)
  get_property(_libs GLOBAL PROPERTY ZORV_LIBRARIES)
  set(${var} ${_libs} PARENT_SCOPE)
endfunction()

# zorv_test(NAME DIR [DEPS ...]): one GoogleTest executable for every test file in DIR.
# DRAWS: the tests open GL contexts. Under the sanitizer preset their leak check is off:
# LeakSanitizer stops every thread at exit to scan them, and its tracer crashes on the software
# rasteriser's threads ("Tracer caught signal 11"), failing tests that passed. Address and
# undefined-behaviour checks stay on; leaks are checked by every other test program.
function(zorv_test name dir)
  cmake_parse_arguments(ARG "DRAWS" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zorv_test_support GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE ZORV_CONTENT_DIR="${ZORV_CONTENT_DIR}")
  # Tests never ask the internet where they are: the region check stays off unless a test
  # points it at its own loopback server.
  set(_props ENVIRONMENT "ZORV_CONTENT_DIR=${ZORV_CONTENT_DIR};ZORV_GEOLOCATION_URL=")
  if(ARG_DRAWS AND ZORV_SANITIZE)
    list(APPEND _props ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=set:detect_leaks=0:abort_on_error=1")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${_props})
endfunction()
