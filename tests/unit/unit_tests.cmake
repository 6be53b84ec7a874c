# The unit tests of gfx, audio and the script-state wrapper, built by the
# Linux build (tests/CMakeLists.txt) and the Windows one (tests/windows).
set(UNIT_SRCS
  audio_test.cpp
  drawable_test.cpp
  event_translation_test.cpp
  font_test.cpp
  image_decoder_test.cpp
  image_test.cpp
  lua_allocator_test.cpp
  lua_state_test.cpp
  number_format_test.cpp
  post_fx_test.cpp
  randomizer_test.cpp
  luabind_internals_test.cpp
  rect_test.cpp
  render_target_test.cpp
  shape_test.cpp
  sprite_test.cpp
  string_test.cpp
  unicode_text_test.cpp
  value_views_test.cpp
  view_test.cpp
  window_test.cpp)
list(TRANSFORM UNIT_SRCS PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
kiv_check_listed(${CMAKE_CURRENT_LIST_DIR}/*.cpp ${UNIT_SRCS})
add_executable(unit_tests ${UNIT_SRCS})
target_compile_options(unit_tests PRIVATE ${KIV_WARNINGS})
target_compile_definitions(unit_tests PRIVATE KIV_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")
target_link_libraries(unit_tests PRIVATE kiv_host kiv_bindings Freetype::Freetype GTest::gtest GTest::gtest_main)

# One ctest entry per GoogleTest suite (PREFIX.Image, PREFIX.LuaState, ...),
# read from the sources, so that -R picks a suite and -j runs suites side by
# side; each runs as RUNNER... unit_tests --gtest_filter=Suite.* with ENV,
# and PREFIX.every_suite_registered lists the suites through LIST_RUNNER
# (which may be empty: the program itself).
# kiv_unit_tests(PREFIX ENV LIST_RUNNER RUNNER...)
function(kiv_unit_tests prefix env list_runner)
  set(unit_suites)
  foreach(source ${UNIT_SRCS})
    file(STRINGS ${source} lines REGEX "^TEST(_F)?\\(")
    foreach(line ${lines})
      string(REGEX REPLACE "^TEST(_F)?\\(([A-Za-z0-9_]+),.*" "\\2" suite "${line}")
      list(APPEND unit_suites ${suite})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES unit_suites)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${UNIT_SRCS})
  foreach(suite ${unit_suites})
    add_test(NAME ${prefix}.${suite} COMMAND ${ARGN} $<TARGET_FILE:unit_tests> --gtest_filter=${suite}.*)
    set_tests_properties(${prefix}.${suite} PROPERTIES ENVIRONMENT "${env}")
  endforeach()
  # A suite the lines above did not find would never run. (Windows' programs
  # end their lines with a carriage return.)
  string(REPLACE ";" " " unit_suite_words "${unit_suites}")
  add_test(NAME ${prefix}.every_suite_registered
           COMMAND bash -c "listed=$(\"\${@:2}\" \"$0\" --gtest_list_tests) || { echo 'listing the tests failed'; exit 1; }; missing=$(tr -d '\\r' <<<\"$listed\" | sed -n 's/^\\([A-Za-z0-9_]*\\)\\.$/\\1/p' | grep -vxF -f <(tr ' ' '\\n' <<<\"$1\")); [ -z \"$missing\" ] || { echo \"suites without a ctest entry: $missing\"; exit 1; }"
                   $<TARGET_FILE:unit_tests> "${unit_suite_words}" ${list_runner})
  set_tests_properties(${prefix}.every_suite_registered PROPERTIES ENVIRONMENT "${env}")
endfunction()
