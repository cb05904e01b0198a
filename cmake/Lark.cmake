# Helpers shared by every folder's CMakeLists.txt.

# Adds each named folder, or with no names each immediate sub-folder, that has a CMakeLists.txt.
function(lark_add_subdirs)
  set(dirs ${ARGN})
  if(NOT dirs)
    file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    list(SORT children)
    foreach(child ${children})
      get_filename_component(dir ${child} DIRECTORY)
      list(APPEND dirs ${dir})
    endforeach()
  endif()
  foreach(dir ${dirs})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# lark_library(name SOURCES a.cpp ... [LIBS dep ...])
# A static library whose headers are included from the repository root ("lark/base/Buffer.h").
function(lark_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# lark_optimise(target ...): compiles the named libraries with -O2 whatever the build type.
function(lark_optimise)
  foreach(target ${ARGN})
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE -O2)
    endif()
  endforeach()
endfunction()

# lark_test(name SOURCES a_test.cpp ... [LIBS dep ...] [WINDOW] [COST seconds])
# A GoogleTest executable; each test case becomes a CTest test. COST is the typical time of
# each of its cases: CTest starts the costly ones first, so they do not run on alone at the
# end of a parallel run (once a run has measured them, CTest goes by its measurements).
# The shared test main selects SDL's dummy video and audio drivers unless the environment names others;
# WINDOW tests run on a real X display (scripts/test starts Xvfb), one at a time, since their
# windows would cover each other on the one screen; they check memory errors
# but not leaks, since the GL and bus libraries SDL loads leak and are unloaded before the
# leak check, so their leaks cannot be told from ours (the headless tests check leaks, less
# those of the system libraries named in tests/support/lsan.supp). Listing a test program's
# cases may take long on a loaded machine under the sanitizers: the listing gets 120 s.
function(lark_test name)
  cmake_parse_arguments(ARG "WINDOW" "COST" "SOURCES;LIBS" ${ARGN})
  set(cost)
  if(ARG_COST)
    set(cost COST ${ARG_COST})
  endif()
  add_executable(${name} ${ARG_SOURCES} $<TARGET_OBJECTS:lark_test_main>)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} lark_test_support GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE LARK_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  set(suppressions "LSAN_OPTIONS=string_append::suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp")
  if(ARG_WINDOW)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=x11"
      ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0" LABELS window
      RESOURCE_LOCK x_screen)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES ENVIRONMENT_MODIFICATION "${suppressions}" LABELS headless ${cost})
  endif()
endfunction()

# lark_bench(name SOURCES a_bench.cpp ... [LIBS dep ...]): a Google Benchmark program.
function(lark_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()
