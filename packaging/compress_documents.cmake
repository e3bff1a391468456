# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on its staging tree before the package is made: Debian keeps
# manual pages and the changelog compressed (gzip -9n, no name or time stamp in the archive,
# so that the package builds the same every time). A plain `cmake --install`
# keeps them as they are.
file(GLOB_RECURSE compressed "${CPACK_TEMPORARY_DIRECTORY}/*/share/man/man*/*.[1-9]"
     "${CPACK_TEMPORARY_DIRECTORY}/*/share/doc/rz5270/changelog")
foreach(file ${compressed})
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${file} failed")
  endif()
endforeach()
