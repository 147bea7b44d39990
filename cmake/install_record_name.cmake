# The record of installs into one DESTDIR: RECORD_BASE.txt without one,
# RECORD_BASE-HASH.txt for a DESTDIR, so that an uninstall with the same
# DESTDIR removes those files only.
function(zeltik_install_record_name out base)
  if("$ENV{DESTDIR}" STREQUAL "")
    set(${out} "${base}.txt" PARENT_SCOPE)
  else()
    string(MD5 hash "$ENV{DESTDIR}")
    set(${out} "${base}-${hash}.txt" PARENT_SCOPE)
  endif()
endfunction()
