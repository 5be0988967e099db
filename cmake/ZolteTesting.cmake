# zolte_add_test(<component>-<case> SOURCES ... [LIBRARIES ...] [LABELS ...] [ARGS ...] [ENVIRONMENT VAR=value ...]
#                [TIMEOUT s] [RESOURCE_LOCK name ...] [QT] [NO_MAIN])
# One test program registered as one ctest test, labelled "unit" unless LABELS says otherwise.
# - GoogleTest programs get the project's one test main (test-support/.../test_main.h: helper roles), or
#   none with NO_MAIN.
# - QT: a QtTest or Qt Quick Test program (it brings its own main), with moc, run on Qt's offscreen platform.
# Cross builds run the test through Wine (CMAKE_CROSSCOMPILING_EMULATOR) and add the label "wine".
# TIMEOUT in seconds; RESOURCE_LOCK serialises tests that share a fixed resource (a port, a product
# object name under Wine).
# Native tests run as a user of their own (cmake/with-own-user: home, settings, cache, session and
# temporary folder made for the run and removed after it), under the keeper (test-support/keeper), which
# ends whatever the test left running, also when ctest kills it at its time-out. Cross builds' tests run
# in their Wine prefix under build/.
set(ZOLTE_OWN_USER_RUNNER ${CMAKE_CURRENT_LIST_DIR}/with-own-user)

# zolte_register_test(<name> <command> [ARGUMENT...]): add_test(NAME <name> COMMAND <command> ...) that
# every test of the project goes through. A target as command runs by its file (by the cross build's
# emulator in a cross build).
function(zolte_register_test name command)
  if(ZOLTE_WINDOWS)
    add_test(NAME ${name} COMMAND ${command} ${ARGN})
    return()
  endif()
  if(TARGET ${command})
    set(command $<TARGET_FILE:${command}>)
  endif()
  add_test(NAME ${name} COMMAND ${ZOLTE_OWN_USER_RUNNER} $<TARGET_FILE:zolte-test-keeper> ${command} ${ARGN})
endfunction()

function(zolte_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_MAIN;QT" "TIMEOUT" "SOURCES;LIBRARIES;LABELS;ARGS;ENVIRONMENT;RESOURCE_LOCK")
  add_executable(${name} ${arg_SOURCES})
  zolte_target_warnings(${name})
  zolte_test_debug_info(${name})
  set(environment ${arg_ENVIRONMENT})
  if(arg_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE Qt6::Test ${arg_LIBRARIES})
    list(PREPEND environment QT_QPA_PLATFORM=offscreen)
  elseif(arg_NO_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock ${arg_LIBRARIES})
  else()
    target_link_libraries(${name} PRIVATE Zolte::test_main GTest::gtest GTest::gmock ${arg_LIBRARIES})
  endif()
  zolte_register_test(${name} ${name} ${arg_ARGS})
  set(labels ${arg_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  if(ZOLTE_WINDOWS)
    list(APPEND labels wine)
  endif()
  list(REMOVE_DUPLICATES labels)
  # Named objects (mutexes, sections) of POSIX builds live in a folder of each run's own, which
  # cmake/with-own-user makes. Wine shares one namespace per prefix: tests that use the product's fixed
  # object names there take RESOURCE_LOCK instead.
  set_tests_properties(${name} PROPERTIES LABELS "${labels}" ENVIRONMENT "${environment}")
  if(arg_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT})
  endif()
  if(arg_RESOURCE_LOCK)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${arg_RESOURCE_LOCK}")
  endif()
endfunction()
