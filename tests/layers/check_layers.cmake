# Fails when a lower layer of src/ includes a header of a layer above it. The page frame and
# control kit (custom/) and our layers over Qt (platform/) sit below everything; utils/ sits below
# the session store and the features. What they need from above is handed to them (a callback, a
# small interface, a value), never included.
# Run as: cmake -DOVRA_SOURCE_DIR=<src folder> -P check_layers.cmake
if(NOT OVRA_SOURCE_DIR)
  message(FATAL_ERROR "check_layers: OVRA_SOURCE_DIR is not set")
endif()

set(upper "controllers|views|services|repo|bindings|routes|middleware")
set(lower custom platform utils)

set(faults)
set(checked 0)
foreach(layer IN LISTS lower)
  file(GLOB_RECURSE files "${OVRA_SOURCE_DIR}/${layer}/*.h" "${OVRA_SOURCE_DIR}/${layer}/*.cpp")
  foreach(file IN LISTS files)
    math(EXPR checked "${checked} + 1")
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${upper})/")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH shown "${OVRA_SOURCE_DIR}" "${file}")
      string(STRIP "${line}" line)
      list(APPEND faults "  ${shown}: ${line}")
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "check_layers: no sources found under ${OVRA_SOURCE_DIR}")
endif()
list(JOIN lower ", " lowerText)
string(REPLACE "|" ", " upperText "${upper}")
if(faults)
  list(JOIN faults "\n" listed)
  message(FATAL_ERROR "Includes that run upward, from ${lowerText} to ${upperText}:\n${listed}")
endif()
message(STATUS "check_layers: the ${checked} files of ${lowerText} include nothing above them")
