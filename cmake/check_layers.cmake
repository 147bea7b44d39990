# Refuses an include that points upwards through the layers, a POSIX or
# terminal header in application code, and a source or header that belongs
# to no layer. Run as
#   cmake -DLAYERS=<file> -DSOURCE_DIR=<dir> -DSTAMP=<file> -P check_layers.cmake
# where each line of LAYERS is "folder|allowed folder,allowed folder|app" and
# the last field says whether the folder is application code (1) or not (0).
# A file belongs to the layer of the longest declared folder that holds it,
# however deep; build trees inside the source tree (a folder holding a
# CMakeCache.txt) and .git are not read.

cmake_policy(VERSION 3.25)
file(STRINGS "${LAYERS}" layer_lines)
set(folders "")
foreach(line IN LISTS layer_lines)
  string(REPLACE "|" ";" fields "${line}")
  list(GET fields 0 folder)
  list(GET fields 1 allowed)
  list(GET fields 2 application)
  string(REPLACE "," ";" allowed "${allowed}")
  list(APPEND folders "${folder}")
  set("allowed_${folder}" "${allowed}")
  set("application_${folder}" "${application}")
endforeach()

# The folders of the tree to read: everything but .git and build trees.
file(GLOB top_entries RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
set(globs "")
foreach(entry IN LISTS top_entries)
  if(entry STREQUAL ".git" OR EXISTS "${SOURCE_DIR}/${entry}/CMakeCache.txt")
    continue()
  endif()
  if(IS_DIRECTORY "${SOURCE_DIR}/${entry}")
    foreach(extension IN ITEMS h hpp c cc cpp h.in)
      list(APPEND globs "${SOURCE_DIR}/${entry}/*.${extension}")
    endforeach()
  endif()
endforeach()
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" ${globs})
list(SORT sources)

# The layer a file belongs to: the longest declared folder holding it.
function(layer_of path result)
  set(best "")
  set(best_length 0)
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${folder}/" AND length GREATER best_length)
      set(best "${folder}")
      set(best_length ${length})
    endif()
  endforeach()
  set(${result} "${best}" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(source IN LISTS sources)
  layer_of("${source}" folder)
  if(folder STREQUAL "")
    string(APPEND faults "  ${source}: belongs to no layer (declare its folder with zeltik_layer in CMakeLists.txt)\n")
    continue()
  endif()
  set(allowed "${allowed_${folder}}")
  set(application "${application_${folder}}")
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(include IN LISTS includes)
    if(include MATCHES "\"([^\"]+)\"")
      layer_of("${CMAKE_MATCH_1}" target)
      if(NOT target IN_LIST allowed)
        string(REPLACE ";" ", " shown_allowed "${allowed}")
        string(APPEND faults "  ${source}: ${include} (${folder}/ may include only: ${shown_allowed})\n")
      endif()
    elseif(application AND include MATCHES "<(unistd|fcntl|termios|signal|poll|dirent|pwd|grp|dlfcn|spawn|curses|ncurses[a-z]*|term|ncursesw/[a-z]+)\\.h>|<(sys|linux|asm)/")
      string(APPEND faults "  ${source}: ${include} (application code reaches the system only through platform/)\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes against the layers:\n${faults}")
endif()
file(TOUCH "${STAMP}")
