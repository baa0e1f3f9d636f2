# kestrova_add_test(<target> AREA <area> SOURCES <file>... [LIBS <lib>...] [WIDGETS]
#                   [FILTER <gtest filter>])
#
# Adds one GoogleTest binary and registers each of its tests with CTest as
# "<area>.<Suite>.<Test>", labelled <area>, so `ctest -L <area>` runs one part
# of the game and `ctest -R` picks single tests by name. A parameterised
# suite names its cases with a name generator; the printed parameter (raw
# bytes, addresses) is left out of the name, which stays the same from build
# to build.
#
# WIDGETS: the tests make widgets. The binary gets the shared main (one
# QApplication, the platform doubles installed) and QtTest, and runs on the
# offscreen platform. Without it the binary uses GoogleTest's own main.
#
# FILTER: only the tests it matches are registered (the rest may be
# registered apart, with properties of their own).
function(kestrova_add_test target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS" "AREA;FILTER" "SOURCES;LIBS")
  if(NOT arg_AREA OR NOT arg_SOURCES)
    message(FATAL_ERROR "kestrova_add_test(${target}): AREA and SOURCES are required")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kestrova_add_test(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()

  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_LIBS})
  set(properties LABELS ${arg_AREA})
  if(arg_WIDGETS)
    target_link_libraries(${target} PRIVATE kestrova_qt_test_main Qt6::Test)
    list(APPEND properties ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  else()
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  if(NOT arg_FILTER)
    set(arg_FILTER "*")
  endif()
  gtest_discover_tests(${target}
    TEST_PREFIX "${arg_AREA}."
    TEST_FILTER "${arg_FILTER}"
    DISCOVERY_TIMEOUT 30
    NO_PRETTY_VALUES
    PROPERTIES ${properties})
endfunction()
