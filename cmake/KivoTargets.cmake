# Helpers that keep the targets mirroring the source folders.

# The core must stay free of any GUI or platform library: fail the configure step when a target
# links something beyond the allowed set.
function(kivo_check_links target)
    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(link IN LISTS links)
        if(NOT link IN_LIST ARGN)
            message(FATAL_ERROR "${target} may not link ${link}; allowed: ${ARGN}")
        endif()
    endforeach()
endfunction()

# One GoogleTest program per test folder: tests/core/operations -> test_core_operations.
# (GLOB_RECURSE: a folder's sub-folders belong to its program.)
function(kivo_add_test_folder folder)
    cmake_parse_arguments(ARG "" "" "LIBRARIES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    string(REPLACE "/" "_" name "test_${folder}")
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} kivo_test_support GTest::gtest GTest::gmock)
    # A folder whose tests need an application object brings its own main.cpp.
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/main.cpp)
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
