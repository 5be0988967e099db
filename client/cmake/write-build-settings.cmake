# cmake -DTEMPLATE=<in> -DOUTPUT=<header> -DVALUES=<settings.cmake> -D<setting>=<value>... -P write-build-settings.cmake
# Writes the one header of build settings, once the generated values (pins, trusted authority) exist.
cmake_minimum_required(VERSION 3.25)
include(${VALUES})

set(ZOLTE_EXTRA_CA_PEM "")
if(ZOLTE_TRUSTED_CA_FILE)
  file(READ ${ZOLTE_TRUSTED_CA_FILE} ZOLTE_EXTRA_CA_PEM)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/check-pins.cmake)

configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
