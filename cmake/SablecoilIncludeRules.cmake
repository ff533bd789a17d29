# SPDX-License-Identifier: MIT
# The include rule, held by the build: no program's folder includes a file of
# another program's folder, and the shared folders include no program's
# folder at all. Every include directory of the shared libraries is the
# source root (includes name the folder, "Model/APrefsController.h"), so the
# compiler alone would find "Daemon/HidUtils.h" from anywhere; this check
# refuses it, naming the file and the include.
#
# Used twice: included by the top-level CMakeLists.txt, which checks once at
# configure time and adds the target SablecoilIncludeRules that every
# program's target waits for; and run as a script by that target's command
# (cmake -DSABLECOIL_SOURCE_DIR=... -DSABLECOIL_STAMP=... -P this file),
# again whenever a source of a program or a shared folder changes.
#
# An include is resolved as the compiler would: beside the including file
# first, then from the source root; a bare name ("CustomWindow.h") not found
# in the including folder is looked up in the other folders, where a program's
# library would have exported it.

set(SABLECOIL_PROGRAM_FOLDERS Driver Daemon Sablecoil Sablecoilctl Simulator)
set(SABLECOIL_SHARED_FOLDERS Platform Shared Model Strings)

# Every .h/.cpp file of a top-level folder, relative to the source root.
function(sablecoil_folder_sources root folder out)
    file(GLOB_RECURSE files RELATIVE ${root} ${root}/${folder}/*.h ${root}/${folder}/*.cpp)
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# The top-level folder of a path relative to the source root.
function(sablecoil_top_folder path out)
    string(REGEX REPLACE "/.*" "" top "${path}")
    set(${out} ${top} PARENT_SCOPE)
endfunction()

# Checks every file of the program and shared folders; fails with one line per
# include that breaks the rule.
function(sablecoil_check_include_rules root)
    set(folders ${SABLECOIL_PROGRAM_FOLDERS} ${SABLECOIL_SHARED_FOLDERS})
    # The folder each header's bare name lives in, for bare includes.
    foreach(folder ${folders})
        sablecoil_folder_sources(${root} ${folder} files_${folder})
        set(names_${folder})
        foreach(file ${files_${folder}})
            get_filename_component(name ${file} NAME)
            list(APPEND names_${folder} ${name})
        endforeach()
    endforeach()
    set(problems)
    foreach(folder ${folders})
        list(FIND SABLECOIL_PROGRAM_FOLDERS ${folder} isProgram)
        foreach(file ${files_${folder}})
            file(STRINGS ${root}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
            get_filename_component(dir ${file} DIRECTORY)
            foreach(line ${lines})
                string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" inc "${line}")
                # Where the include lands: beside the file, from the root, or
                # (a bare name) in whichever folder holds a file of that name.
                set(target "")
                if(EXISTS ${root}/${dir}/${inc})
                    file(REAL_PATH ${root}/${dir}/${inc} resolved)
                    file(RELATIVE_PATH target ${root} ${resolved})
                elseif(EXISTS ${root}/${inc})
                    set(target ${inc})
                elseif(NOT inc MATCHES "/")
                    list(FIND names_${folder} ${inc} own)
                    if(own EQUAL -1)
                        foreach(other ${SABLECOIL_PROGRAM_FOLDERS})
                            list(FIND names_${other} ${inc} found)
                            if(NOT found EQUAL -1)
                                set(target ${other}/${inc})
                                break()
                            endif()
                        endforeach()
                    endif()
                endif()
                if(target STREQUAL "")
                    continue() # a generated header or the folder's own
                endif()
                sablecoil_top_folder(${target} landed)
                list(FIND SABLECOIL_PROGRAM_FOLDERS ${landed} landedInProgram)
                if(landedInProgram EQUAL -1 OR landed STREQUAL folder)
                    continue()
                endif()
                if(isProgram EQUAL -1)
                    set(why "the shared folder ${folder}/ includes no program's folder")
                else()
                    set(why "${folder}/ is one program's folder and ${landed}/ another's")
                endif()
                list(APPEND problems "  ${file} includes \"${inc}\" from ${landed}/: ${why}\n")
            endforeach()
        endforeach()
    endforeach()
    if(problems)
        string(JOIN "" text ${problems})
        message(FATAL_ERROR "Include rule broken (docs/CODING_STYLE.md, \"Folders\"):\n${text}"
            "Move what both need into Shared/, Model/ or Strings/, or pass it through an "
            "interface in Platform/.")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
    # The build's check: the sources as they are now, then the stamp.
    sablecoil_check_include_rules(${SABLECOIL_SOURCE_DIR})
    file(TOUCH ${SABLECOIL_STAMP})
    return()
endif()

# The configure-time check and the build's target. Every target defined under
# a program's folder waits for it, so that a program with a broken include
# does not compile.
function(sablecoil_hold_include_rules)
    sablecoil_check_include_rules(${PROJECT_SOURCE_DIR})
    set(sources)
    foreach(folder ${SABLECOIL_PROGRAM_FOLDERS} ${SABLECOIL_SHARED_FOLDERS})
        file(GLOB_RECURSE files CONFIGURE_DEPENDS
            ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
        list(APPEND sources ${files})
    endforeach()
    set(stamp ${CMAKE_BINARY_DIR}/include-rules.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DSABLECOIL_SOURCE_DIR=${PROJECT_SOURCE_DIR}
            -DSABLECOIL_STAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/SablecoilIncludeRules.cmake
        DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/SablecoilIncludeRules.cmake
        COMMENT "Checking that no program's folder includes another's"
        VERBATIM)
    add_custom_target(SablecoilIncludeRules DEPENDS ${stamp})
    foreach(folder ${SABLECOIL_PROGRAM_FOLDERS} ${SABLECOIL_SHARED_FOLDERS})
        sablecoil_wait_for_include_rules(${PROJECT_SOURCE_DIR}/${folder})
    endforeach()
endfunction()

# Makes every compiled target defined in dir and below depend on the check.
function(sablecoil_wait_for_include_rules dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            add_dependencies(${target} SablecoilIncludeRules)
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir ${subdirs})
        sablecoil_wait_for_include_rules(${subdir})
    endforeach()
endfunction()
