# Runs one fuzzer briefly over a fresh seed corpus, so that a CI run sees each target build, its seeds load
# and a few seconds of fuzzing end without a finding:
#   cmake -DSEEDS=<seed program> -DFUZZER=<fuzzer> -DWORK=<folder> -DSECONDS=<n> [-DOPTIONS=<a;b>] -P RunFuzzer.cmake
# WORK is emptied first; it receives the corpus, the fuzzer's log and any crashing input. HOME and the XDG
# folders point into it, so that nothing a load might write reaches the user's folders.
foreach(required SEEDS FUZZER WORK SECONDS)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "RunFuzzer.cmake: ${required} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/home" "${WORK}/corpus")
set(ENV{HOME} "${WORK}/home")
foreach(xdg XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME)
    set(ENV{${xdg}} "${WORK}/home")
endforeach()

execute_process(COMMAND "${SEEDS}" "${WORK}/corpus" RESULT_VARIABLE seeded)
if(NOT seeded EQUAL 0)
    message(FATAL_ERROR "the seed program failed (${seeded}): a seed does not load cleanly")
endif()

# Every seed runs first, whatever the time limit; the fixed seed makes a failure repeatable.
execute_process(
    COMMAND "${FUZZER}" -seed=1 -max_total_time=${SECONDS} -timeout=30 -print_final_stats=1
            "-artifact_prefix=${WORK}/" ${OPTIONS} "${WORK}/corpus"
    RESULT_VARIABLE fuzzed
    OUTPUT_VARIABLE log
    ERROR_VARIABLE log)
file(WRITE "${WORK}/fuzzer.log" "${log}")
string(REGEX MATCH "stat::number_of_executed_units: [0-9]+" executed "${log}")
message(STATUS "${executed}")
if(NOT fuzzed EQUAL 0)
    # The finding's report ends the log.
    string(LENGTH "${log}" length)
    if(length GREATER 6000)
        math(EXPR start "${length} - 6000")
        string(SUBSTRING "${log}" ${start} -1 log)
    endif()
    message(FATAL_ERROR "the fuzzer stopped with ${fuzzed}; its whole log is ${WORK}/fuzzer.log:\n${log}")
endif()
