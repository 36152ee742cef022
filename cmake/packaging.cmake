# What `cmake --install` puts where, and the Debian package `cpack -G DEB`
# makes of it.
include(GNUInstallDirs)

# The manual page carries the project's version.
configure_file(doc/vwv.1.in ${CMAKE_BINARY_DIR}/vwv.1 @ONLY)

install(TARGETS vwv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/vwv.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Debian looks for the licenses of a package in doc/<package>/copyright:
# the program's, then that of the country file compiled into it.
file(READ LICENSE program_license)
file(READ data/cty.dat.LICENSE country_license)
file(WRITE ${CMAKE_BINARY_DIR}/copyright
     "${program_license}\n${country_license}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             LICENSE data/cty.dat.LICENSE)
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES examples/sample_cabrillo.log examples/sample_vexo.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vwv)
set(CPACK_PACKAGE_VENDOR "The vwv developers")
set(CPACK_PACKAGE_CONTACT "vwv maintainers <maintainers@vwv.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "count a contest log's W/VE QSOs by state, band, day and hour")
# Debian shows the long description as it is: lines of under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "vwv reads one amateur-radio contest log, a Cabrillo file or the
fixed-column text export of the Vexo logger, and counts the QSOs made
with stations in the USA and Canada by the state or province they sent,
by band, by contest day and by hour. It writes the counts beside the log
as a fixed-width text report with three charts: QSOs by state and band,
by call area and band, and by call area and hour for each band and
contest day; for a contest whose exchange names no state, the two area
charts by the worked call's area too. The log itself is never changed.

License: MIT (see /usr/share/doc/vwv/copyright).")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
