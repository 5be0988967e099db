# The file name of the libcurl the heartbeat transport loads (client/src/network/curl_library.cpp): the
# library the build found and compiles against, not whichever answers to a generic name. On Linux the
# SONAME of the found library, read from its dynamic section. On Windows the DLL the Windows build ships
# beside the program: the name the curl project gives its 64-bit Windows library (the client is 64-bit).
if(WIN32)
  set(ZOLTE_CURL_LIBRARY_FILE libcurl-x64.dll)
else()
  get_target_property(ZOLTE_CURL_FOUND_LIBRARY CURL::libcurl LOCATION)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${ZOLTE_CURL_FOUND_LIBRARY}
                  OUTPUT_VARIABLE curl_headers RESULT_VARIABLE curl_headers_result)
  string(REGEX MATCH "SONAME +([^ \n]+)" curl_soname "${curl_headers}")
  if(NOT curl_headers_result EQUAL 0 OR NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "no SONAME in ${ZOLTE_CURL_FOUND_LIBRARY} (objdump: ${CMAKE_OBJDUMP})")
  endif()
  set(ZOLTE_CURL_LIBRARY_FILE ${CMAKE_MATCH_1})
endif()
message(STATUS "Heartbeat transport loads ${ZOLTE_CURL_LIBRARY_FILE}")
