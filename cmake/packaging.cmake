# Installation (cmake --install) and the Debian packages (cpack -G DEB, in the build
# folder). Two packages, so that a server needs no Qt: orx-precheck holds the program,
# which runs on the terminal, and orx-precheck-window the window module with what the
# desktop needs to start it (menu entry, icon, the polkit policy for pkexec).
#
# The folders are fixed below the prefix, because the program finds its files from its
# own folder: the window module and the download helper in ../lib/orx-precheck, the
# default requirements file in
# ../share/orx-precheck (which also tells an installed program from a portable one).
set(ORX_PACKAGE_NAME orx-precheck)
set(ORX_ICON_SIZE 256x256)

set(ORX_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/orx-precheck.1.gz)
add_custom_command(
  OUTPUT ${ORX_MAN_PAGE}
  COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/resources/linux/orx-precheck.1 > ${ORX_MAN_PAGE}
  DEPENDS resources/linux/orx-precheck.1
  COMMENT "Compressing the man page")
add_custom_target(orx_man_page ALL DEPENDS ${ORX_MAN_PAGE})

# Debian's policy: every package has its copyright file and its changelog, compressed
# without a time stamp so that the package builds the same twice.
set(ORX_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${ORX_CHANGELOG}
  COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/resources/linux/changelog > ${ORX_CHANGELOG}
  DEPENDS resources/linux/changelog
  COMMENT "Compressing the changelog")
add_custom_target(orx_changelog ALL DEPENDS ${ORX_CHANGELOG})
foreach(component_package IN ITEMS "program;${ORX_PACKAGE_NAME}" "window;${ORX_PACKAGE_NAME}-window")
  list(GET component_package 0 component)
  list(GET component_package 1 package)
  install(FILES resources/linux/copyright ${ORX_CHANGELOG}
    DESTINATION share/doc/${package} COMPONENT ${component})
endforeach()

install(TARGETS orx-precheck RUNTIME DESTINATION bin COMPONENT program)
# The helper links libcurl, so dpkg-shlibdeps finds that dependency in it.
install(TARGETS orx-precheck-download RUNTIME DESTINATION lib/${ORX_PACKAGE_NAME}
  COMPONENT program)
install(FILES resources/OrxConfig.ini DESTINATION share/${ORX_PACKAGE_NAME}
  COMPONENT program)
install(FILES ${ORX_MAN_PAGE} DESTINATION share/man/man1 COMPONENT program)

install(TARGETS orx_window LIBRARY DESTINATION lib/${ORX_PACKAGE_NAME} COMPONENT window)
install(FILES resources/linux/orx-precheck.desktop
  DESTINATION share/applications COMPONENT window)
install(FILES resources/artwork/orx_precheck.png
  DESTINATION share/icons/hicolor/${ORX_ICON_SIZE}/apps
  RENAME orx-precheck.png COMPONENT window)
install(FILES resources/linux/net.example.orx.precheck.policy
  DESTINATION share/polkit-1/actions COMPONENT window)

set(CPACK_PACKAGE_NAME ${ORX_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Corvane")
set(CPACK_PACKAGE_CONTACT "ORX packaging <orx-packaging@example.net>")
# No package-wide summary: CPack would put it in front of each package's own description,
# whose first line is that package's summary.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program window)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION admin)
# Both packages come from one source, whose changelog they carry.
set(CPACK_DEBIAN_PACKAGE_SOURCE ${ORX_PACKAGE_NAME})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME ${ORX_PACKAGE_NAME})
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION
  "Checks whether a PC meets the requirements of the ORX 1.2.2.1 Client
Reads the requirements file, takes an inventory of the machine and checks it,
writing a report. This package runs on the terminal and needs no window system.")
# postinst creates the system user the download helper runs as. The state folder
# (requirements file, reports) is the administrator's data: postrm keeps it on removal
# and deletes it on purge.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_CONTROL_EXTRA
  ${CMAKE_CURRENT_SOURCE_DIR}/resources/linux/postinst
  ${CMAKE_CURRENT_SOURCE_DIR}/resources/linux/postrm)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# librpm is opened with dlopen (only on RPM systems), which dpkg-shlibdeps cannot see:
# its package is named here, after Debian's rule (librpm.so.9 is in librpm9). The
# dependencies that dpkg-shlibdeps finds are added to it.
string(REGEX REPLACE "^(lib.+)\\.so\\.([0-9]+)$" "\\1\\2" ORX_RPM_PACKAGE ${ORX_RPM_SONAME})
# passwd gives postinst its useradd.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "${ORX_RPM_PACKAGE}, passwd")
set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME ${ORX_PACKAGE_NAME}-window)
set(CPACK_DEBIAN_WINDOW_DESCRIPTION
  "Window of the ORX Prerequisite Check
The Qt window of orx-precheck, its menu entry and icon, and the polkit policy
that lets it start itself again with administrator rights.")
# pkexec is only needed to start again with administrator rights from the window.
set(CPACK_DEBIAN_WINDOW_PACKAGE_RECOMMENDS "pkexec | policykit-1")
# The module takes the core from the program: only the same build fits.
set(CPACK_COMPONENT_WINDOW_DEPENDS program)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
include(CPack)
