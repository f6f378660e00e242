include_guard(GLOBAL)

function(tarvik_add_subdirectory_if_present dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

# Each area keeps its tests (or benchmarks) in a folder of its own, so adding an
# area never touches the folder above it.
function(tarvik_add_all_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# tarvik_add_gtest(name SOURCES a.cpp b.cpp LIBS lib1 lib2 [GUI] [WINDOWMANAGER] [LOCALES] [TIMEOUT seconds])
# GUI tests run headless. WINDOWMANAGER tests are GUI tests that run on the
# platform the caller chooses and are labelled "windowmanager": scripts/test
# runs them on X11 under a window manager, one at a time (they share its
# focus); headless, they skip. LOCALES labels the tests "locales": those that
# type text, format values or read files, which scripts/test runs again under
# other locales. TIMEOUT bounds each test of the program, in place of the
# default that ctest is given.
function(tarvik_add_gtest name)
  cmake_parse_arguments(T "GUI;WINDOWMANAGER;LOCALES" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if((T_GUI OR T_WINDOWMANAGER) AND NOT TARVIK_GUI)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock tarvik_test_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  # Test programs land in build/bin beside the plug-ins, so they find them as the program does.
  set(properties)
  if(T_GUI)
    list(APPEND properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  if(T_WINDOWMANAGER)
    list(APPEND properties LABELS windowmanager RESOURCE_LOCK display)
  endif()
  if(T_LOCALES)
    list(APPEND properties LABELS locales)
  endif()
  if(T_TIMEOUT)
    list(APPEND properties TIMEOUT ${T_TIMEOUT})
  endif()
  if(properties)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
