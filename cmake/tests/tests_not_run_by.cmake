# Prints the names of the tests in TESTS (what `ctest --show-only=json-v1` wrote) whose command does not
# start with RUNNER, one a line.
file(READ "${TESTS}" json)
string(JSON count LENGTH "${json}" tests)
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${json}" tests ${i} name)
    string(JSON command ERROR_VARIABLE missing GET "${json}" tests ${i} command 0)
    if(NOT "${command}" STREQUAL "${RUNNER}")
      message("${name}")
    endif()
  endforeach()
endif()
