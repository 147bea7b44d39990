# The uninstall target: removes what cmake --install put in place, into the
# same DESTDIR (or none), as its record in the build folder lists it (see
# install_record.cmake):
# the installed files, then the directories the installs made, where they
# are empty, deepest first. A file already gone is only reported; when none
# of them is there, nothing is done and the record is kept.
#
#   [DESTDIR=...] cmake -DRECORD_BASE=BUILD/install_record -P uninstall.cmake

include("${CMAKE_CURRENT_LIST_DIR}/install_record_name.cmake")
zeltik_install_record_name(RECORD "${RECORD_BASE}")
if(NOT EXISTS "${RECORD}")
  message(FATAL_ERROR "Nothing to uninstall: ${RECORD} is missing (no cmake --install with this DESTDIR since the last uninstall)")
endif()
file(STRINGS "${RECORD}" lines)
set(files "")
set(directories "")
foreach(line IN LISTS lines)
  if(line MATCHES "^file (.+)$")
    list(APPEND files "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^directory (.+)$")
    list(APPEND directories "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(removed 0)
foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Uninstalling: ${file}")
    file(REMOVE "${file}")
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
      message(FATAL_ERROR "Cannot remove ${file}")
    endif()
    math(EXPR removed "${removed} + 1")
  else()
    message(STATUS "Not there: ${file}")
  endif()
endforeach()
if(removed EQUAL 0 AND files)
  message(FATAL_ERROR "None of the installed files is there any more; ${RECORD} is kept")
endif()

# A deeper directory sorts after the one that holds it.
list(SORT directories)
list(REVERSE directories)
foreach(directory IN LISTS directories)
  if(IS_DIRECTORY "${directory}")
    file(GLOB entries LIST_DIRECTORIES true "${directory}/*" "${directory}/.*")
    if(entries)
      message(STATUS "Kept, not empty: ${directory}")
    else()
      message(STATUS "Removing: ${directory}")
      file(REMOVE_RECURSE "${directory}")
    endif()
  endif()
endforeach()
file(REMOVE "${RECORD}")
