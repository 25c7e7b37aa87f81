# The site's last step, after the game and the page are in place:
#   cmake -DSITE_DIR=<site> -DTEMPLATE=<service-worker.js.in> -P finish_site.cmake
# writes the service worker with the site's version and file list, and the
# large files precompressed beside themselves (.gz always, .br when Debian's
# brotli is there) for a static host to serve as they are.
file(GLOB site_files RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(FILTER site_files EXCLUDE REGEX "(\\.gz|\\.br|^service-worker\\.js)$")
list(SORT site_files)
set(digests "")
set(quoted "")
foreach(name ${site_files})
  file(SHA256 ${SITE_DIR}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  # The app's larger icons are for installing, which fetches them itself.
  if(NOT name MATCHES "^glyfall-(48|64|128|192|512)\\.png$")
    list(APPEND quoted "'${name}'")
  endif()
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
list(JOIN quoted ", " SITE_FILES)
configure_file(${TEMPLATE} ${SITE_DIR}/service-worker.js @ONLY)

# Only what is worth it: the game, its data and the page's scripts.
find_program(GZIP gzip REQUIRED)
find_program(BROTLI brotli)
foreach(name glyfall.wasm glyfall.data glyfall.js speaker-synth.wasm speaker-worklet.js
        index.html style.css service-worker.js manifest.webmanifest glyfall-192.png glyfall-512.png
        report.html report-page.js report.js report.wasm report.data)
  if(NOT EXISTS ${SITE_DIR}/${name})
    continue()
  endif()
  execute_process(COMMAND ${GZIP} -9 -n -k -f ${SITE_DIR}/${name} COMMAND_ERROR_IS_FATAL ANY)
  if(BROTLI)
    execute_process(COMMAND ${BROTLI} -q 11 -k -f ${SITE_DIR}/${name} COMMAND_ERROR_IS_FATAL ANY)
  else()
    file(REMOVE ${SITE_DIR}/${name}.br)  # never one older than its file
  endif()
endforeach()
