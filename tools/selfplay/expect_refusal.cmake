# Runs a self-play tool with arguments it must refuse: exit status 2, the reason
# on standard error, and no game played.
#   cmake -DTOOL=... [-DEMULATOR=...] -DARGS="..." -DREASON=regex -P expect_refusal.cmake
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${EMULATOR} ${TOOL} ${args}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2)
    message(FATAL_ERROR "exit status ${status}, not 2\n${out}${err}")
endif()
if(NOT err MATCHES "${REASON}")
    message(FATAL_ERROR "the reason \"${REASON}\" is not given:\n${err}")
endif()
if(out MATCHES "games")
    message(FATAL_ERROR "a game was played:\n${out}")
endif()
message(STATUS "refused: ${err}")
