# SPDX-License-Identifier: MIT
# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) once the package's files are staged
# and before the .deb is made:
#  - stops a build whose system folders would put files where the daemons
#    do not read them (cmake/SablecoilPackage.cmake);
#  - adds the licence and the changelog (/usr/share/doc/PACKAGE/);
#  - compresses the man pages (gzip -9n, as Debian ships them; man reads
#    both);
#  - writes the package's conffiles list: every file it installs under /etc,
#    which dpkg then keeps when the administrator changed it and removes on
#    purge.
# The files are taken from the staging folder, so that whatever an install()
# rule of any folder adds is handled, not only the files known here.

if(NOT "${CPACK_SABLECOIL_PROBLEMS}" STREQUAL "")
    list(JOIN CPACK_SABLECOIL_PROBLEMS "; " problems)
    message(FATAL_ERROR "This build cannot make the package: ${problems}. "
        "Configure it with the folders the daemons read.")
endif()

set(staged "${CPACK_TEMPORARY_DIRECTORY}")
if(NOT IS_DIRECTORY "${staged}/usr")
    message(FATAL_ERROR "No files staged under '${staged}/usr'")
endif()

# The package's papers, where Debian keeps them: the licence
# (data/debian/copyright, machine-readable).
set(doc "${staged}/usr/share/doc/${CPACK_PACKAGE_NAME}")
file(MAKE_DIRECTORY "${doc}")
file(COPY_FILE "${CPACK_SABLECOIL_COPYRIGHT}" "${doc}/copyright")
file(CHMOD "${doc}/copyright" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# A native package's changelog (changelog.gz): one entry for this version,
# dated on its release day; the project's history is its source repository's.
execute_process(COMMAND date -R -u -d "${CPACK_SABLECOIL_RELEASE_DATE} 12:00:00"
    OUTPUT_VARIABLE releaseDate OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "'${CPACK_SABLECOIL_RELEASE_DATE}' is not a date (SABLECOIL_RELEASE_DATE)")
endif()
file(WRITE "${doc}/changelog" "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium

  * Release ${CPACK_PACKAGE_VERSION} of Sablecoil for Linux.

 -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${releaseDate}
")
execute_process(COMMAND gzip -9nf "${doc}/changelog" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${doc}/changelog failed")
endif()
file(CHMOD "${doc}/changelog.gz" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

file(GLOB_RECURSE manPages LIST_DIRECTORIES false "${staged}/usr/share/man/*")
foreach(page IN LISTS manPages)
    if(NOT page MATCHES "\\.gz$" AND NOT IS_SYMLINK "${page}")
        execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "gzip ${page} failed")
        endif()
    endif()
endforeach()

file(GLOB_RECURSE etcFiles LIST_DIRECTORIES false RELATIVE "${staged}" "${staged}/etc/*")
list(SORT etcFiles)
set(conffiles "")
foreach(f IN LISTS etcFiles)
    string(APPEND conffiles "/${f}\n")
endforeach()
file(WRITE "${CPACK_SABLECOIL_CONFFILES}" "${conffiles}")
