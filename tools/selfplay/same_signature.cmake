# Runs a self-play series natively and in the Windows build and compares the
# signatures of their transcripts: the two builds must play the same cards.
#   cmake -DNATIVE=... -DTOOL=... -DEMULATOR=... -DARGS="..." -P same_signature.cmake
separate_arguments(args UNIX_COMMAND "${ARGS}")
if(NOT EXISTS "${NATIVE}")
    message(FATAL_ERROR "the native build's tool ${NATIVE} is not there: build the native preset first")
endif()
foreach(build Native Windows)
    if(build STREQUAL "Native")
        execute_process(COMMAND ${NATIVE} ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    else()
        execute_process(COMMAND ${EMULATOR} ${TOOL} ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out
                        ERROR_VARIABLE err)
    endif()
    if(NOT status EQUAL 0 OR NOT out MATCHES "signature ([0-9a-f]+)")
        message(FATAL_ERROR "the ${build} run failed (exit status ${status}):\n${out}${err}")
    endif()
    set(signature${build} ${CMAKE_MATCH_1})
endforeach()
if(NOT signatureNative STREQUAL signatureWindows)
    message(FATAL_ERROR "the signatures differ: native ${signatureNative}, Windows ${signatureWindows}")
endif()
message(STATUS "both builds give signature ${signatureNative}")
