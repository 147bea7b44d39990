# Part of cmake --install, for the uninstall target: keeps in the build
# folder a record of what the installs into one DESTDIR (or none) put in
# place, each path whole: "file PATH" for every installed file, "directory
# PATH" for every directory an install made. It is the install manifest's
# list of files, kept apart because cpack rewrites install_manifest.txt
# with the paths of its package.
#
# Included twice by the install script: with STAGE "start" before the first
# file (it notes which of the destination folders are missing), and with
# STAGE "end" after the last one. Needs RECORD_BASE (see
# install_record_name.cmake) and DESTINATIONS (the install folders,
# relative to the prefix).

# CPack installs into a staging folder of its own to build a package; that
# install is not the user's and is not recorded.
if("$ENV{DESTDIR}" MATCHES "/_CPack_Packages/")
  return()
endif()

if(STAGE STREQUAL "start")
  set(ZELTIK_MISSING_DIRECTORIES "")
  foreach(destination IN LISTS DESTINATIONS)
    set(directory "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${destination}")
    while(NOT IS_DIRECTORY "${directory}" AND NOT directory STREQUAL "$ENV{DESTDIR}")
      list(APPEND ZELTIK_MISSING_DIRECTORIES "${directory}")
      get_filename_component(directory "${directory}" DIRECTORY)
    endwhile()
  endforeach()
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/install_record_name.cmake")
zeltik_install_record_name(RECORD "${RECORD_BASE}")
set(lines "")
if(EXISTS "${RECORD}")
  file(STRINGS "${RECORD}" lines)
endif()
foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  list(APPEND lines "file $ENV{DESTDIR}${file}")
endforeach()
foreach(directory IN LISTS ZELTIK_MISSING_DIRECTORIES)
  if(IS_DIRECTORY "${directory}")
    list(APPEND lines "directory ${directory}")
  endif()
endforeach()
list(REMOVE_DUPLICATES lines)
list(JOIN lines "\n" text)
file(WRITE "${RECORD}" "${text}\n")
