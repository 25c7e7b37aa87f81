# Tests that run the checking builds made by tools/sanitizer-build.sh (./test
# makes them before it runs this suite). Each is skipped when its build is
# missing, so a plain developer build still runs clean.
set(GLYFALL_TOP ${CMAKE_SOURCE_DIR})

add_test(NAME hardening.asan_suite COMMAND ${GLYFALL_TOP}/tools/sanitizer-run.sh asan)
set_tests_properties(hardening.asan_suite PROPERTIES
  SKIP_RETURN_CODE 77 TIMEOUT 1500 PROCESSORS 2)

add_test(NAME hardening.tsan_timer_speaker COMMAND ${GLYFALL_TOP}/tools/sanitizer-run.sh tsan)
set_tests_properties(hardening.tsan_timer_speaker PROPERTIES
  SKIP_RETURN_CODE 77 TIMEOUT 600 PROCESSORS 2)

# Each fuzz target for 20 s from its seed corpus.
file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${GLYFALL_TOP}/tests/fuzz/*_fuzz.cpp)
foreach(source ${FUZZ_SOURCES})
  get_filename_component(file_name ${source} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" target ${file_name})
  add_test(NAME fuzz.${target} COMMAND ${GLYFALL_TOP}/tools/fuzz-run.sh ${target} 20)
  set_tests_properties(fuzz.${target} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endforeach()

# The real game killed at random moments (no window: offscreen video and
# dummy audio); no torn preference file, and SIGTERM/SIGINT leave cleanly.
add_test(NAME hardening.kill_runs
  COMMAND ${GLYFALL_TOP}/tests/hardening/kill_runs.sh $<TARGET_FILE:glyfall> ${GLYFALL_DATA_DIR} 24)
set_tests_properties(hardening.kill_runs PROPERTIES TIMEOUT 300)
