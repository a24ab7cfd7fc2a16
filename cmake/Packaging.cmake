# What `cmake --install` puts where, and the packages CPack makes of it: on POSIX a TGZ and a
# DEB with the program, its man page, its bash completion, its copyright and its changelog where
# Debian keeps them (CI checks the DEB with lintian), on Windows a ZIP with chapmark.exe, the
# README, the licence and the examples, all side by side as a Windows user unpacks them.

# The copyright file in Debian's machine-readable format, made from LICENSE so that the terms
# are written down once.
function(chapmark_write_debian_copyright output)
  set(licenceFile "${PROJECT_SOURCE_DIR}/LICENSE")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${licenceFile}")
  file(READ "${licenceFile}" licence)
  string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" copyrightLine "${licence}")
  string(FIND "${licence}" "Permission is hereby granted" termsStart)
  if(NOT copyrightLine OR termsStart EQUAL -1)
    message(FATAL_ERROR "${licenceFile} is no longer the MIT licence text this file expects")
  endif()
  set(holders "${CMAKE_MATCH_1}")
  string(SUBSTRING "${licence}" ${termsStart} -1 terms)
  string(STRIP "${terms}" terms)
  # A paragraph break is a line holding " ."; every line of the text is indented by one blank.
  string(REPLACE "\n\n" "\n.\n" terms "${terms}")
  string(REPLACE "\n" "\n " terms "${terms}")
  file(CONFIGURE OUTPUT "${output}" @ONLY CONTENT [[
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: chapmark

Files: *
Copyright: @holders@
License: Expat
 @terms@
]])
endfunction()

# The package is native (chapmark is its own upstream), so Debian wants its changelog as
# changelog.gz, in the Debian changelog format: one entry, for the version packed.
function(chapmark_write_debian_changelog output)
  # SOURCE_DATE_EPOCH, when set, fixes the date, so that a rebuild gives the same package.
  string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  file(CONFIGURE OUTPUT "${output}" @ONLY CONTENT [[
chapmark (@PROJECT_VERSION@) unstable; urgency=medium

  * Release @PROJECT_VERSION@.

 -- @CPACK_PACKAGE_CONTACT@  @date@
]])
endfunction()

# Debian compresses manual pages and changelogs with gzip -9n: without the file's name and time
# in the header, the same text always gives the same bytes.
function(chapmark_gzip source output)
  find_program(CHAPMARK_GZIP gzip REQUIRED)
  string(REGEX REPLACE "\\.gz$" "" uncompressed "${output}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${uncompressed}"
    COMMAND "${CHAPMARK_GZIP}" -9nf "${uncompressed}"
    DEPENDS "${source}"
    VERBATIM)
endfunction()

set(CPACK_PACKAGE_NAME chapmark)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Carries chapter marks between Womble project files and DVDLab chapter lists")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "chapmark reads the markers of a Womble video project (.wbp) and writes them\n"
    "as a DVDLab chapter list, one time code a line; with -r it writes the time\n"
    "codes of a chapter list as the markers of a new copy of the project.\n"
    "It never writes over an existing file and reports its errors in German.")
set(CPACK_PACKAGE_CONTACT "chapmark maintainers <maintainers@users.noreply.example>")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/packages")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  install(TARGETS chapmark RUNTIME DESTINATION .)
  install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION .)
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/examples/" DESTINATION examples)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME "windows-${CMAKE_SYSTEM_PROCESSOR}")
else()
  set(debianDir "${PROJECT_BINARY_DIR}/debian")
  chapmark_write_debian_copyright("${debianDir}/copyright")
  chapmark_write_debian_changelog("${debianDir}/changelog")
  chapmark_gzip("${debianDir}/changelog" "${debianDir}/doc/changelog.gz")
  chapmark_gzip("${PROJECT_SOURCE_DIR}/doc/chapmark.1" "${debianDir}/man/chapmark.1.gz")
  add_custom_target(chapmark_compressed_documents ALL
    DEPENDS "${debianDir}/doc/changelog.gz" "${debianDir}/man/chapmark.1.gz")

  install(TARGETS chapmark RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  install(FILES "${debianDir}/man/chapmark.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  install(FILES "${debianDir}/copyright" "${debianDir}/doc/changelog.gz"
          DESTINATION "${CMAKE_INSTALL_DOCDIR}")
  # bash-completion loads the completion of a command from here when it is first asked for it.
  install(FILES "${PROJECT_SOURCE_DIR}/completion/chapmark"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions")
  set(CPACK_GENERATOR TGZ DEB)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
# The C++ run-time is linked in; the C library is all the program needs of the system, at the
# version dpkg-shlibdeps (dpkg-dev) finds when it is there.
find_program(CHAPMARK_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(CHAPMARK_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS libc6)
endif()

include(CPack)
