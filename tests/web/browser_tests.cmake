# The web build in a real browser: the site built with emscripten into
# build-web/ beside this build, then each scenario in Debian's headless
# chromium. A missing browser or toolchain fails these tests.
set(WEB_BUILD_DIR ${CMAKE_SOURCE_DIR}/build-web)
set(WEB_REFERENCE ${CMAKE_BINARY_DIR}/web_reference.json)
# The site's build compiles this many files at once, and says so.
set(WEB_SITE_BUILD_JOBS 6)
add_test(NAME web.site_builds
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/build_site.sh ${GLYFALL_DATA_DIR} ${WEB_BUILD_DIR}
    ${WEB_SITE_BUILD_JOBS})
add_test(NAME web.reference
  COMMAND glyfall_web_reference ${GLYFALL_DATA_DIR} ${WEB_REFERENCE})
set_tests_properties(web.site_builds web.reference PROPERTIES FIXTURES_SETUP web_site TIMEOUT 900)
set_tests_properties(web.site_builds PROPERTIES PROCESSORS ${WEB_SITE_BUILD_JOBS})
find_program(NODE_EXECUTABLE node)
if(NOT NODE_EXECUTABLE)
  set(NODE_EXECUTABLE node)  # fails at run time, with the reason
endif()
foreach(scenario play level query exit sound busystart drift taps touchkeys fit start storage
    offline)
  add_test(NAME web.browser.${scenario}
    COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/browser_test.js ${scenario}
      ${WEB_BUILD_DIR}/site ${WEB_REFERENCE} ${WEB_BUILD_DIR}/review)
  # Chromium's page and its raster and audio processes: two processors.
  set_tests_properties(web.browser.${scenario} PROPERTIES FIXTURES_REQUIRED web_site TIMEOUT 180
    PROCESSORS 2)
endforeach()
# The sound scenarios listen in real time: they run alone, so that a busy
# machine's other tests do not stall the page's audio under them.
set_tests_properties(web.browser.sound web.browser.busystart web.browser.drift web.browser.start
  PROPERTIES RUN_SERIAL TRUE)

# The practice report of the browser build, opened from the game's page and
# compared with the report tool's page over the same record.
add_test(NAME web.browser.report
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/report_browser_test.sh $<TARGET_FILE_DIR:glyfall_report>
    ${GLYFALL_DATA_DIR} ${WEB_BUILD_DIR}/site ${WEB_BUILD_DIR}/review)
set_tests_properties(web.browser.report PROPERTIES FIXTURES_REQUIRED web_site TIMEOUT 180
  PROCESSORS 2)
