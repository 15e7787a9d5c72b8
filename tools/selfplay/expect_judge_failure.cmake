# Runs a self-play tool's --judge on a transcript it must fail as damaged:
# exit status 1 and the reason on standard error.
#   cmake -DTOOL=... [-DEMULATOR=...] -DARGS="..." -DREASON=regex -P expect_judge_failure.cmake
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${EMULATOR} ${TOOL} ${args}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1)
    message(FATAL_ERROR "exit status ${status}, not 1\n${out}${err}")
endif()
if(NOT err MATCHES "${REASON}")
    message(FATAL_ERROR "the reason \"${REASON}\" is not given:\n${err}")
endif()
message(STATUS "failed as it must: ${err}")
