# Build settings shared by every directory: warnings, sanitizers, the Windows
# link mode, GoogleTest and the Wine harness that runs Windows tests.

include(CTest)

set(QUARNEL_WINDOWS ${WIN32})
if(WIN32 AND CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    set(QUARNEL_RUN_WINDOWS_TESTS ON)   # 32-bit programs cannot run on these machines
else()
    set(QUARNEL_RUN_WINDOWS_TESTS OFF)
endif()

if(WIN32)
    enable_language(RC)
    # Texts such as "(??)" are the program's own: no trigraphs in resource scripts.
    set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 1252 --preprocessor-arg=-Wno-trigraphs")
    add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
    add_link_options(-static -static-libgcc -static-libstdc++)
    # The program, its libraries and the test programs side by side: the
    # program folder is also the data folder when the registry names none.
    set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()

if(QUARNEL_SANITIZE AND NOT WIN32)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()

# The fuzz build: everything but the computer players carries libFuzzer's
# coverage; the targets link its driver. Only the fuzz targets' tests are
# registered. The list is copied under its hash, so that a changed list
# compiles everything again.
if(QUARNEL_FUZZ)
    set(ignorelist ${PROJECT_SOURCE_DIR}/tools/fuzz/coverage-ignorelist.txt)
    file(SHA1 ${ignorelist} ignorelist_hash)
    set(ignorelist_copy ${CMAKE_BINARY_DIR}/coverage-ignorelist-${ignorelist_hash}.txt)
    configure_file(${ignorelist} ${ignorelist_copy} COPYONLY)
    add_compile_options(-fsanitize=fuzzer-no-link -fsanitize-coverage-ignorelist=${ignorelist_copy})
    enable_testing()
endif()

# Our own targets compile warning-free; third-party code (GoogleTest) is not held to it.
set(QUARNEL_WARNINGS -Wall -Wextra -Wshadow -Wcast-qual -Wimplicit-fallthrough
                     -Wpedantic -Werror)

function(quarnel_warnings target)
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:C,CXX>:${QUARNEL_WARNINGS}>)
endfunction()

# quarnel_library(name SOURCES ... [LIBS ...]): a static library of ours.
function(quarnel_library name)
    cmake_parse_arguments(L "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${L_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_LIBS})
    quarnel_warnings(${name})
endfunction()

# GoogleTest: Debian's build natively, the Debian sources for the Windows builds.
if(BUILD_TESTING)
    if(WIN32)
        set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
        set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
        set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
        add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
        add_library(quarnel_gtest INTERFACE)
        target_link_libraries(quarnel_gtest INTERFACE gtest)
    else()
        find_package(GTest REQUIRED)
        add_library(quarnel_gtest INTERFACE)
        target_link_libraries(quarnel_gtest INTERFACE GTest::gtest)
    endif()
endif()

# The Wine harness: one prefix inside the build folder, a persistent wineserver
# and one virtual display for the whole ctest run (fixture "wine").
if(QUARNEL_RUN_WINDOWS_TESTS AND BUILD_TESTING)
    set(QUARNEL_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
    configure_file(${PROJECT_SOURCE_DIR}/tools/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh
                   @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                   GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
    add_test(NAME wine_session_start
             COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-session.sh start ${QUARNEL_WINEPREFIX})
    add_test(NAME wine_session_stop
             COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-session.sh stop ${QUARNEL_WINEPREFIX})
    set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine)
    set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine)
endif()

# quarnel_add_test(name SOURCES ... LIBS ...): one GoogleTest program, one ctest
# entry. Windows programs run through Wine; the 32-bit ones are only compiled.
function(quarnel_add_test name)
    if(NOT BUILD_TESTING)
        return()
    endif()
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} quarnel_test_main quarnel_gtest)
    quarnel_warnings(${name})
    if(QUARNEL_SANITIZE AND NOT WIN32)
        # The code under test keeps both sanitizers; the test sources themselves
        # only AddressSanitizer: UBSan's checks of the test macros would double
        # their compile time and check nothing of the program.
        target_compile_options(${name} PRIVATE -fno-sanitize=undefined)
    endif()
    if(WIN32)
        # The program's code is built as shipped; the test sources need no
        # full optimisation, which costs a third of their compile time.
        target_compile_options(${name} PRIVATE -O1)
    endif()
    if(NOT WIN32)
        add_test(NAME ${name} COMMAND ${name})
    elseif(QUARNEL_RUN_WINDOWS_TESTS)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine)
    endif()
endfunction()

# quarnel_screenshot_pngs(prefix program picture...): once the program's tests
# have saved screenshots/<picture>.bmp, each is turned into a PNG beside it,
# a picture to look at.
function(quarnel_screenshot_pngs prefix program)
    foreach(picture IN LISTS ARGN)
        add_test(NAME ${prefix}_screenshot_${picture}
                 COMMAND ${QUARNEL_PYTHON} ${PROJECT_SOURCE_DIR}/tools/bmp_to_png.py
                         ${CMAKE_BINARY_DIR}/screenshots/${picture}.bmp
                         ${CMAKE_BINARY_DIR}/screenshots/${picture}.png)
        set_tests_properties(${prefix}_screenshot_${picture} PROPERTIES DEPENDS ${program})
    endforeach()
endfunction()
