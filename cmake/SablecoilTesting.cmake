# SPDX-License-Identifier: MIT
# Helpers to declare tests: one GoogleTest executable per class or feature,
# labelled unit, integration or gui. Each label also gets a target that builds
# its tests only (sablecoil-unit-tests, ...), so a preset can build what it runs.
#
# CTest runs each executable once, all its cases in one process: a process of
# ours linked with Qt and the sanitizers takes about half a second to start
# and end (loading, ASan's shadow memory, LeakSanitizer's scan at exit), which
# over some 1,300 cases, one process each, was most of the asan step's test
# time. A failing case is named in the executable's output (CTest shows it);
# `ctest -R PlistValueTest` runs one executable, GTEST_FILTER=Suite.Case
# narrows it to cases. SABLECOIL_TEST_PER_CASE=ON registers every case as a
# CTest entry of its own instead (gtest_discover_tests), for a developer who
# wants CTest's per-case list. A test marked PER_CASE always runs one case
# per process (it needs a fresh process: Qt keeps one system-bus connection
# per process, for example).
option(SABLECOIL_TEST_PER_CASE "One CTest entry per test case instead of per executable" OFF)

function(sablecoil_add_test name label)
    cmake_parse_arguments(T "PER_CASE" "COST" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest GTest::gtest_main)
    # The programs speak the desktop's language; the tests read their texts
    # in English whatever the developer's locale (LANGUAGE comes first).
    set(props LABELS ${label} ENVIRONMENT_MODIFICATION "LANGUAGE=set:en")
    if(T_ENVIRONMENT)
        list(APPEND props ENVIRONMENT "${T_ENVIRONMENT}")
    endif()
    if(SABLECOIL_TEST_PER_CASE OR T_PER_CASE)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
    else()
        add_test(NAME ${name} COMMAND ${name})
        # COST: about the seconds it takes under the sanitizers; CTest starts
        # the longest first, so that a long one does not run alone at the end.
        if(T_COST)
            list(APPEND props COST ${T_COST})
        endif()
        set_tests_properties(${name} PROPERTIES ${props})
    endif()
    if(NOT TARGET sablecoil-${label}-tests)
        add_custom_target(sablecoil-${label}-tests)
    endif()
    add_dependencies(sablecoil-${label}-tests ${name})
endfunction()
