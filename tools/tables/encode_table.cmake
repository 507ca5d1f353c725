# protoc --encode reads the text form on standard input and writes the binary form on standard
# output; going through a temporary file keeps a failed encode from leaving half a table behind.
get_filename_component(proto_dir "${PROTO}" DIRECTORY)
execute_process(
  COMMAND "${PROTOC}" "--encode=${MESSAGE}" "-I${proto_dir}" "${PROTO}"
  INPUT_FILE "${INPUT}"
  OUTPUT_FILE "${OUTPUT}.tmp"
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE "${OUTPUT}.tmp")
  message(FATAL_ERROR "cannot encode ${INPUT} as ${MESSAGE}:\n${err}")
endif()
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
