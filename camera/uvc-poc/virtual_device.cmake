# usbferry_virtual_device: the virtual device layer and the UVC 1.5 camera function.
add_library(usbferry_virtual_device SHARED
    src/virtual_device/virtual_device_transfer_operator.cpp
    src/virtual_device/virtual_interface_handler.cpp
    src/virtual_device/virtual_device_handler.cpp
    src/virtual_device/virtual_device_control.cpp
    src/virtual_device/virtual_device_descriptors.cpp
    src/virtual_device/simple_virtual_device_handler.cpp
    src/uvc/video_source.cpp
    src/uvc/color_bar_source.cpp
    src/uvc/probe_commit_control.cpp
    src/uvc/uvc_video_control_handler.cpp
    src/uvc/uvc_streaming_descriptor.cpp
    src/uvc/release_timer.cpp
    src/uvc/pacing_clock.cpp
    src/uvc/uvc_video_streaming_handler.cpp
    src/uvc/uvc_device_helper.cpp)
add_library(Zolte::usbferry_virtual_device ALIAS usbferry_virtual_device)
target_include_directories(usbferry_virtual_device PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_compile_definitions(usbferry_virtual_device PRIVATE USBFERRY_VD_BUILDING ${usbferry_log_level})
target_link_libraries(usbferry_virtual_device PUBLIC Zolte::usbferry)
# Compiled a few sources at a time, as usbferry is.
set_target_properties(usbferry_virtual_device PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
                                                         UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
zolte_target_warnings(usbferry_virtual_device)
