# Helpers that keep the targets mirroring the source folders.

# Each library keeps to the layers it may build on (the core to QtCore and a few plain libraries, the
# drawing library clear of the platform layer and its decoders, and so on): fail the configure step
# when a target links something beyond the allowed set. Call it after the target's last link.
function(kivo_check_links target)
    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(link IN LISTS links)
        if(NOT link IN_LIST ARGN AND NOT link IN_LIST KIVO_EVERY_PROGRAM_LINKS)
            message(FATAL_ERROR "${target} may not link ${link}; allowed: ${ARGN}")
        endif()
    endforeach()
endfunction()

# Our libraries and test programs are compiled in batches (a unity build): a batch's files share one
# parse of the headers they all include (Qt, the JSON library, GoogleTest), which cost more than the
# files themselves, and one instance of the templates they all use. Names local to a file (anonymous
# namespaces, `static`) therefore have to be unique within their target, whatever the batch, and a
# file's `using namespace` reaches the files after it: a configure with -DKIVO_UNITY_BATCH=0 puts
# each target into one file and shows every clash at once. Helpers that several files need live in a
# header of their folder or of tests/support. A class's source file includes its moc output at its end
# (`#include "moc_<header>.cpp"`): compiled in that file's batch, the generated code shares the batch's
# parse of the headers, which AUTOMOC's own collection of every moc output otherwise parses once more.
set(KIVO_UNITY_BATCH 16 CACHE STRING "Source files per unity batch (0: the whole target in one)")
function(kivo_compile_in_batches target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KIVO_UNITY_BATCH})
    # GCC takes the files of a batch for headers, and warns where a class from a file's anonymous
    # namespace (a test's fixture) is the base of another (GoogleTest's test class): in a header that
    # would be a fault, here both stay in the one file.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# One GoogleTest program per test folder: tests/core/operations -> test_core_operations.
# (GLOB_RECURSE: a folder's sub-folders belong to its program.)
# PCH_FROM names a target whose precompiled header the program reuses; without it the program
# compiles its own from PCH (default: the GUI family's headers and GoogleTest's).
# EXCLUDE names sub-folders that make programs of their own; NO_DISCOVERY leaves the program's CTest
# entries to the caller (tests that need a harness around them); FILTER is a GoogleTest filter that
# leaves out of discovery the cases the caller runs in a harness of their own; SUPPRESSIONS is the
# leak checker's list (default: tests/lsan.supp, the narrow list of leaks that belong to the libraries
# below us).
function(kivo_add_test_folder folder)
    cmake_parse_arguments(ARG "NO_DISCOVERY" "PCH_FROM;FILTER;SUPPRESSIONS" "LIBRARIES;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    foreach(excluded IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${excluded}/")
    endforeach()
    if(NOT sources)
        return()
    endif()
    string(REPLACE "/" "_" name "test_${folder}")
    add_executable(${name} ${sources})
    kivo_compile_in_batches(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} kivo_test_support GTest::gtest GTest::gmock)
    # A folder whose tests need an application object brings its own main.cpp.
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/main.cpp)
        target_link_libraries(${name} PRIVATE kivo_test_main)
    endif()
    if(ARG_PCH_FROM)
        target_precompile_headers(${name} REUSE_FROM ${ARG_PCH_FROM})
    else()
        target_precompile_headers(${name} PRIVATE ${KIVO_PCH_GUI} ${KIVO_PCH_TEST})
    endif()
    if(NOT ARG_NO_DISCOVERY)
        if(NOT ARG_SUPPRESSIONS)
            set(ARG_SUPPRESSIONS ${CMAKE_SOURCE_DIR}/tests/lsan.supp)
        endif()
        kivo_add_test_suites(${name} "${ARG_FILTER}" ${ARG_SUPPRESSIONS})
    endif()
endfunction()

# One CTest entry per GoogleTest suite of the program, listed when the program is built: a suite's
# cases run in one process. (A process per case paid the start of a large sanitized program, about a
# second of processor time, for every case: most of what the suite cost.) A suite whose cases passed
# but some skipped is listed by ctest as skipped (the programs' main says so with its exit status).
# An entry is named after the program's folder and the suite: core_engine/EngineHandoffTest.
function(kivo_add_test_suites target filter suppressions)
    string(REGEX REPLACE "^test_" "" prefix "${target}/")
    set(negative "")
    if(filter MATCHES "^-(.*)$")
        set(negative ${CMAKE_MATCH_1})
    elseif(filter)
        message(FATAL_ERROR "kivo_add_test_suites: only a filter that leaves cases out is supported")
    endif()
    set(listed ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${target}> -D PREFIX=${prefix}
                -D "NEGATIVE=${negative}" -D SUPPRESSIONS=${suppressions} -D OUTPUT=${listed}
                -D TIMEOUT=60 -P ${PROJECT_SOURCE_DIR}/cmake/list_test_suites.cmake
        BYPRODUCTS ${listed}
        VERBATIM)
    set(included ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
    file(WRITE ${included}
        "if(EXISTS [==[${listed}]==])\n    include([==[${listed}]==])\n"
        "else()\n    add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${included})
endfunction()

# Precompiled headers: the heavy headers that nearly every file of a family parses (Qt, the JSON
# library, GoogleTest). Each library compiles its own (with Clang, below); the test programs of the
# core share one, since they are built with the same flags.
set(KIVO_PCH_CORE <QByteArray> <QString> <QStringList> <algorithm> <functional> <map> <optional> <vector>
    <nlohmann/json.hpp>)
set(KIVO_PCH_GUI ${KIVO_PCH_CORE} <QColor> <QFuture> <QImage> <QObject> <QVariant>)
set(KIVO_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

# A library's precompiled header, with Clang only. A library is compiled in batches, so each batch
# parses its headers once anyway; GCC's precompiled header is several times the size of Clang's and
# loading it into every batch cost more than the parses it saved (the Release build of the program
# took a quarter longer with them, and a quarter more processor time), while Clang's pays (the
# sanitizer build of the libraries takes a quarter less time with them).
function(kivo_precompile_library_headers target)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()

# Qt's generators that a target runs (moc's collection of its metatypes, qmlcachegen's C++ of its
# QML) read only files, but CMake orders every command of a target after the libraries the target
# links are built. Ninja's build takes a command's order from every target that uses it, keeping only
# what they share: claimed also by a target that depends on nothing, the generators run as soon as
# their inputs exist, and a library compiles beside those it links instead of after them.
function(kivo_generate_early target)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "(_metatypes\\.json\\.gen|/\\.rcc/qmlcache/.*\\.cpp)$")
    if(sources)
        add_custom_target(${target}_generated DEPENDS ${sources})
        # What the target waits for besides its links (the copies of the QML files that qmlcachegen
        # resolves the module's own types from).
        get_target_property(waits_for ${target} MANUALLY_ADDED_DEPENDENCIES)
        if(waits_for)
            add_dependencies(${target}_generated ${waits_for})
        endif()
    endif()
endfunction()
