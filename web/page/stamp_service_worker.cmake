# Writes the service worker with the list of the site's files and a version made from their
# contents: run as `cmake -DSITE_DIR=... -DTEMPLATE=... -P stamp_service_worker.cmake`
# after the site's files are in place.
set(site_files index.html tutors.js teacher_lock.js teacher_view.js teacher_class_list.js teacher_worker.js
               tutors.css drill.js drill.wasm manifest.webmanifest icon.svg)
set(contents "")
# The folder's own address is the page as well.
set(quoted "'./'")
foreach(name IN LISTS site_files)
  file(SHA256 ${SITE_DIR}/${name} hash)
  string(APPEND contents "${hash}")
  list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 SITE_VERSION "${contents}")
string(SUBSTRING ${SITE_VERSION} 0 16 SITE_VERSION)
list(JOIN quoted ", " SITE_FILES)
configure_file(${TEMPLATE} ${SITE_DIR}/sw.js @ONLY)
