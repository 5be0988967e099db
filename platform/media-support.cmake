# What the client's media service and system-camera supervisor ask of the machine: the COM apartment of
# the bridge's worker thread, the camera privacy setting, the Media Foundation virtual camera and its
# registered sources, and the external USB/IP tool. A library of its own, like the client support, so the
# helpers that link Zolte::platform do not pull in the Windows Runtime.
add_library(zolte_platform_media STATIC)
add_library(Zolte::platform_media ALIAS zolte_platform_media)
target_link_libraries(zolte_platform_media PUBLIC zolte_platform zolte_contract)
zolte_target_warnings(zolte_platform_media)

if(ZOLTE_WINDOWS)
  target_sources(zolte_platform_media PRIVATE
      src/win32/camera_privacy.cpp
      src/win32/com_apartment.cpp
      src/win32/system_library.cpp
      src/win32/usbip_tool.cpp
      src/win32/virtual_camera_support.cpp)
  target_link_libraries(zolte_platform_media PUBLIC advapi32 ole32 runtimeobject)
else()
  target_sources(zolte_platform_media PRIVATE
      src/posix/camera_privacy.cpp
      src/posix/com_apartment.cpp
      src/posix/usbip_tool.cpp
      src/posix/virtual_camera_support.cpp)
endif()

zolte_add_test(platform-system-camera-host SOURCES tests/system_camera_host_test.cpp
               LIBRARIES zolte_platform_media)
