# What `cmake --install` puts where, and the packages CPack makes of it: on POSIX a TGZ and a
# DEB with the program and its man page, on Windows a ZIP with chapmark.exe, the README and the
# examples, all side by side as a Windows user unpacks them.
if(WIN32)
  install(TARGETS chapmark RUNTIME DESTINATION .)
  install(FILES "${PROJECT_SOURCE_DIR}/README.md" DESTINATION .)
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/examples/" DESTINATION examples)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME "windows-${CMAKE_SYSTEM_PROCESSOR}")
else()
  install(TARGETS chapmark RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  install(FILES "${PROJECT_SOURCE_DIR}/doc/chapmark.1" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  set(CPACK_GENERATOR TGZ DEB)
endif()

set(CPACK_PACKAGE_NAME chapmark)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Carries chapter marks between Womble project files and DVDLab chapter lists")
set(CPACK_PACKAGE_CONTACT "chapmark maintainers <maintainers@users.noreply.example>")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/packages")
set(CPACK_STRIP_FILES ON)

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
