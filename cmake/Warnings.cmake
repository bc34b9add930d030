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

# cardclient_library(name SOURCES ... DEPS ...): one library of the client.
function(cardclient_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC cardclient_flags ${ARG_DEPS})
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
