# Checks the form of the pins (ZOLTE_API_PIN_PRIMARY, ZOLTE_API_PIN_BACKUP, ZOLTE_HEARTBEAT_PIN): at
# configure time for a release build, at build time for generated ones.
foreach(pin ZOLTE_API_PIN_PRIMARY ZOLTE_API_PIN_BACKUP)
  if(NOT ${pin} MATCHES "^[0-9a-f]+$")
    message(FATAL_ERROR "${pin} must be 64 lower-case hexadecimal digits, not '${${pin}}'")
  endif()
  string(LENGTH "${${pin}}" length)
  if(NOT length EQUAL 64)
    message(FATAL_ERROR "${pin} must be 64 lower-case hexadecimal digits, not '${${pin}}'")
  endif()
endforeach()
string(LENGTH "${ZOLTE_HEARTBEAT_PIN}" length)
if(NOT ZOLTE_HEARTBEAT_PIN MATCHES "^sha256//[A-Za-z0-9+/]+=$" OR NOT length EQUAL 52)
  message(FATAL_ERROR "ZOLTE_HEARTBEAT_PIN must be sha256// and the Base64 of 32 bytes, not '${ZOLTE_HEARTBEAT_PIN}'")
endif()

