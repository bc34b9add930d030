# cardclient_message_catalogue(target TABLE file NAMESPACE name): turns a message table into C++
# at build time (tools/msggen.py) and adds the generated source to `target`. The header lands in
# the generated tree at the table's own path: messages/common/CommonMessage.msg gives
# "messages/common/CommonMessage.h".
function(cardclient_message_catalogue target)
  cmake_parse_arguments(ARG "" "TABLE;NAMESPACE" "" ${ARGN})
  get_filename_component(table ${ARG_TABLE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  file(RELATIVE_PATH rel ${CARDCLIENT_ROOT} ${table})
  get_filename_component(rel_dir ${rel} DIRECTORY)
  get_filename_component(stem ${table} NAME_WE)
  set(out_dir ${CARDCLIENT_GENERATED}/${rel_dir})
  set(outputs ${out_dir}/${stem}.h ${out_dir}/${stem}.cpp)
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND Python3::Interpreter ${CARDCLIENT_ROOT}/tools/msggen.py --table ${table}
            --namespace ${ARG_NAMESPACE} --out-dir ${out_dir} --include-prefix ${rel_dir}
    DEPENDS ${table} ${CARDCLIENT_ROOT}/tools/msggen.py
    COMMENT "Generating ${ARG_NAMESPACE} from ${rel}"
    VERBATIM)
  target_sources(${target} PRIVATE ${outputs})
endfunction()
