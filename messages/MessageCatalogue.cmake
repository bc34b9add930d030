# cardclient_message_catalogue(target TABLE file NAMESPACE name): turns a message table into C++
# at build time (tools/msggen.py) and adds the generated sources to `target`. The headers land in
# the generated tree at the table's own path: messages/common/CommonMessage.msg gives
# "messages/common/CommonMessage.h" (every class), "messages/common/CommonMessageIds.h"
# (declarations and identifiers only) and "messages/common/CommonMessage/<class>.h".
function(cardclient_message_catalogue target)
  cmake_parse_arguments(ARG "" "TABLE;NAMESPACE" "" ${ARGN})
  get_filename_component(table ${ARG_TABLE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  file(RELATIVE_PATH rel ${CARDCLIENT_ROOT} ${table})
  get_filename_component(rel_dir ${rel} DIRECTORY)
  set(out_dir ${CARDCLIENT_GENERATED}/${rel_dir})
  set(generator ${CARDCLIENT_ROOT}/tools/msggen.py)
  set(args --table ${table} --namespace ${ARG_NAMESPACE} --out-dir ${out_dir} --include-prefix ${rel_dir})
  # The table decides how many files there are (a header a class, a source per few classes), so
  # the list is asked for at configure time and configuring runs again when the table changes.
  execute_process(COMMAND ${Python3_EXECUTABLE} ${generator} ${args} --list-outputs
                  OUTPUT_VARIABLE outputs ERROR_VARIABLE error RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${error}")
  endif()
  string(REPLACE "\n" ";" outputs "${outputs}")
  list(FILTER outputs EXCLUDE REGEX "^$")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table} ${generator})
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND Python3::Interpreter ${generator} ${args}
    DEPENDS ${table} ${generator}
    COMMENT "Generating ${ARG_NAMESPACE} from ${rel}"
    VERBATIM)
  # Its own target (${target}_catalogue), so generating waits for nothing the library links and a
  # library built from some of the same sources can use the output without building this one.
  add_custom_target(${target}_catalogue DEPENDS ${outputs})
  add_dependencies(${target} ${target}_catalogue)
  target_sources(${target} PRIVATE ${outputs})
endfunction()
