# cmake -DTEMPLATE=<in> -DOUTPUT=<header> -DVALUES=<settings.cmake> -D<setting>=<value>... -P write-build-settings.cmake
# Writes the one header of build settings, once the generated values (pins, trusted authority) exist.
cmake_minimum_required(VERSION 3.25)
include(${VALUES})

set(ZOLTE_EXTRA_CA_PEM "")
if(ZOLTE_TRUSTED_CA_FILE)
  file(READ ${ZOLTE_TRUSTED_CA_FILE} ZOLTE_EXTRA_CA_PEM)
endif()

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

configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
