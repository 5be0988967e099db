# Which components this preset builds, decided once from the kind of build (ZolteOptions). Every
# CMakeLists.txt asks these switches, never whether another component's target happens to exist yet, so
# the order in which folders are added does not matter.
#
#   switch                         linux  linux-asan  win64  win32
#   ZOLTE_BUILD_PLATFORM_SERVICES  ON     ON          ON     -      the client's and media service's OS layer
#   ZOLTE_BUILD_BRIDGE             ON     ON          ON     -      rtc-bridge and the stand-in SDK
#   ZOLTE_BUILD_USBIP              ON     ON          ON     -      the USB/IP libraries and their tools
#   ZOLTE_BUILD_FRAME_FILE         ON     ON          ON     -      frames/file: the MF frame file
#   ZOLTE_BUILD_FRAME_CONVERT      ON     ON          ON     -      frames/convert: the pixel conversions
#   ZOLTE_BUILD_HELPERS            ON     ON          ON     -      system-camera: the helper programs
#   ZOLTE_BUILD_MF_LOGIC           ON     ON          ON     -      the portable logic of the MF source
#   ZOLTE_BUILD_MF_CAMERA          -      -           ON     -      the MF modules, ZolteMfControl, test peers
#   ZOLTE_BUILD_SETUP              ON     ON          ON     -      setup rules (programs on Windows only)
#   ZOLTE_BUILD_CLIENT             ON     -           -      -      the Qt client, service stand-in, live demo
#
# The frame reader (frames/reader), the DirectShow filter's portable logic (and on Windows the filter
# itself) and the region writer test peer are built by every preset: the win32 preset exists for the x86
# filter.
if(ZOLTE_X86_ONLY)
  set(ZOLTE_FULL_SET OFF)
else()
  set(ZOLTE_FULL_SET ON)
endif()

set(ZOLTE_BUILD_PLATFORM_SERVICES ${ZOLTE_FULL_SET})
set(ZOLTE_BUILD_BRIDGE ${ZOLTE_FULL_SET})
set(ZOLTE_BUILD_USBIP ${ZOLTE_FULL_SET})
set(ZOLTE_BUILD_FRAME_FILE ${ZOLTE_FULL_SET})
set(ZOLTE_BUILD_FRAME_CONVERT ${ZOLTE_FULL_SET})
set(ZOLTE_BUILD_HELPERS ${ZOLTE_FULL_SET})
set(ZOLTE_BUILD_MF_LOGIC ${ZOLTE_FULL_SET})
set(ZOLTE_BUILD_SETUP ${ZOLTE_FULL_SET})

if(ZOLTE_WINDOWS AND ZOLTE_FULL_SET)
  set(ZOLTE_BUILD_MF_CAMERA ON)
else()
  set(ZOLTE_BUILD_MF_CAMERA OFF)
endif()

# No Qt for mingw here, and the sanitizer build covers the Qt-free libraries only.
if(NOT ZOLTE_WINDOWS AND NOT ZOLTE_SANITIZE)
  set(ZOLTE_BUILD_CLIENT ON)
else()
  set(ZOLTE_BUILD_CLIENT OFF)
endif()

# What a component needs of the others is built whenever the component is.
if(ZOLTE_BUILD_CLIENT AND NOT (ZOLTE_BUILD_BRIDGE AND ZOLTE_BUILD_USBIP AND ZOLTE_BUILD_PLATFORM_SERVICES))
  message(FATAL_ERROR "the client needs the bridge, the USB/IP libraries and the platform services")
endif()
if(ZOLTE_BUILD_HELPERS AND NOT (ZOLTE_BUILD_FRAME_FILE AND ZOLTE_BUILD_FRAME_CONVERT))
  message(FATAL_ERROR "the helper programs write the frame file and convert pixels")
endif()
if(ZOLTE_BUILD_MF_LOGIC AND NOT ZOLTE_BUILD_FRAME_FILE)
  message(FATAL_ERROR "the Media Foundation source reads the frame file")
endif()
if(ZOLTE_BUILD_MF_CAMERA AND NOT (ZOLTE_BUILD_MF_LOGIC AND ZOLTE_WINDOWS))
  message(FATAL_ERROR "the Media Foundation camera is a Windows build of the source's logic")
endif()
