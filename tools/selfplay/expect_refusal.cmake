# Runs a self-play tool with arguments it must refuse: exit status 2, the reason
# on standard error, and no game played. With STATUS 1 the tool's judge must
# fail a damaged transcript instead: exit status 1 and the reason; with
# STATUS 3 it must find faults in a whole one.
#   cmake -DTOOL=... [-DEMULATOR=...] -DARGS="..." -DREASON=regex [-DSTATUS=1] -P expect_refusal.cmake
if(NOT DEFINED STATUS)
    set(STATUS 2)
endif()
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${EMULATOR} ${TOOL} ${args}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
# The tool says why whenever it stops; a run under Wine that ends without a
# word never reached it (Wine's start-up failed on a loaded machine), and is
# run once more.
if(EMULATOR AND NOT status EQUAL STATUS AND out STREQUAL "" AND err STREQUAL "")
    execute_process(COMMAND ${EMULATOR} ${TOOL} ${args}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()
if(NOT status EQUAL STATUS)
    message(FATAL_ERROR "exit status ${status}, not ${STATUS}\n${out}${err}")
endif()
if(NOT err MATCHES "${REASON}")
    message(FATAL_ERROR "the reason \"${REASON}\" is not given:\n${err}")
endif()
if(STATUS EQUAL 2 AND out MATCHES "games")
    message(FATAL_ERROR "a game was played:\n${out}")
endif()
message(STATUS "refused: ${err}")
