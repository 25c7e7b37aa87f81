# Tests that run the checking builds made by tools/sanitizer-build.sh (./test
# makes them before it runs this suite). Each is skipped when its build is
# missing, so a plain developer build still runs clean.
set(GLYFALL_TOP ${CMAKE_SOURCE_DIR})

# Each runs an inner ctest over its build: as many tests at once as the
# processors it declares, so the suite around it keeps its count honest.
set(ASAN_SUITE_JOBS 6)
add_test(NAME hardening.asan_suite COMMAND ${GLYFALL_TOP}/tools/sanitizer-run.sh asan)
set_tests_properties(hardening.asan_suite PROPERTIES
  ENVIRONMENT GLYFALL_JOBS=${ASAN_SUITE_JOBS}
  SKIP_RETURN_CODE 77 TIMEOUT 1500 PROCESSORS ${ASAN_SUITE_JOBS})

set(TSAN_SUITE_JOBS 3)
add_test(NAME hardening.tsan_timer_speaker COMMAND ${GLYFALL_TOP}/tools/sanitizer-run.sh tsan)
set_tests_properties(hardening.tsan_timer_speaker PROPERTIES
  ENVIRONMENT GLYFALL_JOBS=${TSAN_SUITE_JOBS}
  SKIP_RETURN_CODE 77 TIMEOUT 600 PROCESSORS ${TSAN_SUITE_JOBS})

# Each fuzz target for 20 s from its seed corpus: one libFuzzer process, one
# processor (the default).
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
