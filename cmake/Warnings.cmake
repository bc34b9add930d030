# Project-wide compile flags, applied through cardclient_target().
add_library(cardclient_flags INTERFACE)
target_compile_options(cardclient_flags INTERFACE -Wall -Wextra -Wpedantic)
if(CARDCLIENT_WERROR)
  target_compile_options(cardclient_flags INTERFACE -Werror)
endif()
if(CARDCLIENT_SANITIZE)
  target_compile_options(cardclient_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined)
  # Every test case starts its own process, and a position-independent program would first
  # relocate the sanitizers' millions of check records, writing each page they lie on.
  target_link_options(cardclient_flags INTERFACE -fsanitize=address,undefined -no-pie)
endif()
if(CARDCLIENT_TSAN)
  # Boost.Asio uses fences ThreadSanitizer cannot model; g++ warns about each.
  target_compile_options(cardclient_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer -Wno-tsan)
  target_link_options(cardclient_flags INTERFACE -fsanitize=thread)
endif()
if(CARDCLIENT_FUZZ)
  # A run that finds undefined behaviour stops with an artifact, as it does on a crash.
  target_compile_options(cardclient_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(cardclient_flags INTERFACE -fsanitize=address,undefined)
endif()
# lld links the programs in a fraction of the default linker's time.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld CARDCLIENT_HAS_LLD)
if(CARDCLIENT_HAS_LLD)
  target_link_options(cardclient_flags INTERFACE -fuse-ld=lld)
endif()
target_include_directories(cardclient_flags INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(cardclient_flags INTERFACE Threads::Threads)

# The standard headers nearly every source of the client includes (with <random> and <thread>
# through the engine's headers) are two fifths of a source's compile time: they are parsed once,
# for all the client's libraries. Only in an unoptimised build: at -O2 the header shifts g++ 12's
# inlining, which then reports std::string writes past their end (-Warray-bounds) in sources that
# build cleanly without it. ccache does not cache a source built on a precompiled header without
# relaxed checks, so a build through a compiler cache goes without.
set(CARDCLIENT_PCH_DEFAULT OFF)
if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CARDCLIENT_PCH_DEFAULT ON)
endif()
option(CARDCLIENT_PCH "Precompile the standard headers the client's libraries use" ${CARDCLIENT_PCH_DEFAULT})
if(CARDCLIENT_PCH)
  set(client_pch_source ${CMAKE_BINARY_DIR}/generated/ClientPch.cpp)
  file(CONFIGURE OUTPUT ${client_pch_source}
       CONTENT "// The translation unit the client's precompiled header is built with.\n")
  add_library(client_pch OBJECT ${client_pch_source})
  target_link_libraries(client_pch PRIVATE cardclient_flags)
  target_precompile_headers(client_pch PRIVATE
    <algorithm> <any> <array> <atomic> <charconv> <chrono> <cmath> <cstddef> <cstdint> <cstdio>
    <cstdlib> <cstring> <deque> <exception> <filesystem> <functional> <map> <memory> <mutex>
    <optional> <random> <set> <span> <stdexcept> <string> <string_view> <thread> <utility>
    <variant> <vector>)
endif()

# cardclient_library(name SOURCES ... DEPS ...): one library of the client. The test fakes under
# tests/ are built at the test code's level, which the client's header was not.
function(cardclient_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC cardclient_flags ${ARG_DEPS})
  if(TARGET client_pch AND NOT CMAKE_CURRENT_SOURCE_DIR MATCHES "^${CARDCLIENT_ROOT}/tests(/|$)")
    target_precompile_headers(${name} REUSE_FROM client_pch)
  endif()
endfunction()

# cardclient_test(name SOURCES ... DEPS ...): a GoogleTest program registered with CTest.
function(cardclient_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE cardclient_flags ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(TARGET test_pch)
    target_precompile_headers(${name} REUSE_FROM test_pch)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}")
endfunction()

# cardclient_e2e_test(name SOURCES ... [DEPS ...] [LIBS ...] [TIMEOUT seconds] [WINDOW]): an
# end-to-end test program of tests/app, run against the client it is told the path of and built
# after it. DEPS come after the engine, which every one links; LIBS after the test framework, with
# the shared session code last. WINDOW lets its screenshots look at the window, where this build
# has the window backend. Two minutes unless TIMEOUT says otherwise.
function(cardclient_e2e_test name)
  cmake_parse_arguments(ARG "WINDOW" "TIMEOUT" "SOURCES;DEPS;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  cardclient_test(${name} SOURCES ${ARG_SOURCES} DEPS engine ${ARG_DEPS} TIMEOUT ${ARG_TIMEOUT})
  target_compile_definitions(${name} PRIVATE CARDCLIENT_BINARY="$<TARGET_FILE:cardclient>")
  if(ARG_WINDOW AND TARGET engine_sdl)
    target_compile_definitions(${name} PRIVATE CARDCLIENT_WINDOW)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} e2e_session)
  add_dependencies(${name} cardclient)
endfunction()
