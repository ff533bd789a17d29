# SPDX-License-Identifier: MIT
# Helpers to declare tests: one GoogleTest executable per class or feature,
# registered with CTest through gtest_discover_tests and labelled
# unit, integration or gui. Each label also gets a target that builds its
# tests only (sablecoil-unit-tests, ...), so a preset can build what it runs.
function(sablecoil_add_test name label)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest GTest::gtest_main)
    # The programs speak the desktop's language; the tests read their texts
    # in English whatever the developer's locale (LANGUAGE comes first).
    set(props LABELS ${label} ENVIRONMENT_MODIFICATION "LANGUAGE=set:en")
    if(T_ENVIRONMENT)
        list(APPEND props ENVIRONMENT "${T_ENVIRONMENT}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
    if(NOT TARGET sablecoil-${label}-tests)
        add_custom_target(sablecoil-${label}-tests)
    endif()
    add_dependencies(sablecoil-${label}-tests ${name})
endfunction()
