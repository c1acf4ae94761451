# Run after a GoogleTest program is built (cmake -P): lists its suites and writes a CTest file with one
# entry per suite, which runs that suite's cases in one process.
#   -D PROGRAM=<program> -D NEGATIVE=<GoogleTest filter of the cases left out, or empty>
#   -D SUPPRESSIONS=<leak list> -D OUTPUT=<CTest file to write> -D TIMEOUT=<seconds for the listing>
#   -D PREFIX=<what the entries' names start with: two programs may have suites of one name>
set(ENV{QT_QPA_PLATFORM} offscreen)
set(listed "*")
if(NEGATIVE)
    set(listed "*-${NEGATIVE}")
endif()
execute_process(COMMAND ${PROGRAM} --gtest_list_tests --gtest_filter=${listed}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT ${TIMEOUT})
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
    # A suite's line has no indent and ends in a dot, after which a typed suite says its type.
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        set(suite ${CMAKE_MATCH_1})
        set(name ${PREFIX}${suite})
        set(filter "${suite}.*")
        if(NEGATIVE)
            set(filter "${filter}-${NEGATIVE}")
        endif()
        string(APPEND script
            "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
            "set_tests_properties([==[${name}]==] PROPERTIES SKIP_RETURN_CODE 77\n"
            "    ENVIRONMENT QT_QPA_PLATFORM=offscreen\n"
            "    ENVIRONMENT_MODIFICATION [==[LSAN_OPTIONS=set:suppressions=${SUPPRESSIONS}]==])\n")
    endif()
endforeach()
file(WRITE ${OUTPUT} "${script}")
