# The Debian package, made with `cpack -G DEB` in a build folder configured with
# -DCMAKE_INSTALL_PREFIX=/usr. Its dependencies are read from the programs' libraries.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The drill tutors' developers")
set(CPACK_PACKAGE_CONTACT "The drill tutors' developers <${DRILL_MAINTAINER_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pre-algebra drill-and-practice tutors")
set(CPACK_PACKAGE_HOMEPAGE_URL ${DRILL_HOMEPAGE})
set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}_${PROJECT_VERSION}")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A package revision of its own: the package is made apart from the sources' releases.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl is loaded only when a school server is set (dlopen), so the binaries do not name it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# The summary above is the description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Four tutors for pre-algebra and a launcher that starts them: multiplying
and dividing signed integers, adding and subtracting them on a number
line, evaluating expressions such as 5x + 3, and solving equations such
as 5x + 3 = 38 in two steps. Each offers a worked demonstration, guided
practice and tests, with hints and worked solutions.
.
The results of a class are recorded in one shared class folder, set once
for a whole lab in /etc/drilltutors/drilltutors.conf; the teacher lists
them with drilltutors-students.")
# The lab's settings file belongs to the administrator: an upgrade keeps their changes.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/conffiles
     "${CMAKE_INSTALL_FULL_SYSCONFDIR}/drilltutors/drilltutors.conf\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_BINARY_DIR}/conffiles)
include(CPack)
