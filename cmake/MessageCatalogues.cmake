# The message catalogues: po/<language>.po, the one source of each translation, compiled with
# msgfmt (which checks every translation's places against its original) into
# share/locale/<language>/LC_MESSAGES/chapmark.mo beside the executable's folder, as installed
# on POSIX, where gettext reads them. A Windows build carries them inside the executable.
find_program(CHAPMARK_MSGFMT msgfmt REQUIRED)

file(STRINGS "${PROJECT_SOURCE_DIR}/po/LINGUAS" CHAPMARK_LANGUAGES REGEX "^[^#]")
# Where the catalogues lie seen from the executable's folder, the same in the build tree as
# installed.
file(RELATIVE_PATH CHAPMARK_LOCALE_DIR_FROM_BINDIR
     "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LOCALEDIR}")
cmake_path(ABSOLUTE_PATH CHAPMARK_LOCALE_DIR_FROM_BINDIR
           BASE_DIRECTORY "${PROJECT_BINARY_DIR}/src" NORMALIZE OUTPUT_VARIABLE chapmark_locale_dir)

set(CHAPMARK_CATALOGUES "")
foreach(language IN LISTS CHAPMARK_LANGUAGES)
  set(po "${PROJECT_SOURCE_DIR}/po/${language}.po")
  set(mo "${chapmark_locale_dir}/${language}/LC_MESSAGES/chapmark.mo")
  add_custom_command(
    OUTPUT "${mo}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${chapmark_locale_dir}/${language}/LC_MESSAGES"
    COMMAND "${CHAPMARK_MSGFMT}" --check -o "${mo}" "${po}"
    DEPENDS "${po}"
    COMMENT "Compiling the ${language} message catalogue"
    VERBATIM)
  list(APPEND CHAPMARK_CATALOGUES "${mo}")
  if(NOT WIN32)
    install(FILES "${mo}" DESTINATION "${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES")
  endif()
endforeach()
add_custom_target(chapmark_catalogues ALL DEPENDS ${CHAPMARK_CATALOGUES})

if(WIN32)
  set(embedded "${PROJECT_BINARY_DIR}/src/generated/embedded_catalogues.cpp")
  add_custom_command(
    OUTPUT "${embedded}"
    COMMAND "${CMAKE_COMMAND}" "-DOUTPUT=${embedded}" "-DLANGUAGES=${CHAPMARK_LANGUAGES}"
            "-DCATALOGUES=${CHAPMARK_CATALOGUES}" -P "${PROJECT_SOURCE_DIR}/cmake/EmbedCatalogues.cmake"
    DEPENDS ${CHAPMARK_CATALOGUES} "${PROJECT_SOURCE_DIR}/cmake/EmbedCatalogues.cmake"
    COMMENT "Embedding the message catalogues"
    VERBATIM)
  # The library stands in another folder, which sees the file made here only through a target.
  add_custom_target(chapmark_embedded_catalogues DEPENDS "${embedded}")
  set_source_files_properties("${embedded}" TARGET_DIRECTORY chapmark_core PROPERTIES GENERATED TRUE)
  target_sources(chapmark_core PRIVATE "${embedded}")
  add_dependencies(chapmark_core chapmark_embedded_catalogues)
else()
  set_property(SOURCE "${PROJECT_SOURCE_DIR}/src/platform/posix_messages.cpp"
               TARGET_DIRECTORY chapmark_core APPEND PROPERTY COMPILE_DEFINITIONS
               "CHAPMARK_LOCALE_DIR_FROM_BINDIR=\"${CHAPMARK_LOCALE_DIR_FROM_BINDIR}\"")
endif()
