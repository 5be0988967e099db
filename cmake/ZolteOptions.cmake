# Which kind of build this is. The presets set ZOLTE_TARGET; the rest follows from the toolchain.
set(ZOLTE_TARGET "linux" CACHE STRING "Build flavour: linux, linux-asan, win64 or win32")
set_property(CACHE ZOLTE_TARGET PROPERTY STRINGS linux linux-asan win64 win32)

if(WIN32)
  set(ZOLTE_WINDOWS ON)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(ZOLTE_WIN_ARCH x86)
  else()
    set(ZOLTE_WIN_ARCH x64)
  endif()
else()
  set(ZOLTE_WINDOWS OFF)
endif()

# The win32 preset builds only the x86 DirectShow filter and what its tests need.
if(ZOLTE_WINDOWS AND ZOLTE_WIN_ARCH STREQUAL "x86")
  set(ZOLTE_X86_ONLY ON)
else()
  set(ZOLTE_X86_ONLY OFF)
endif()

# The sanitizer preset builds only the Qt-free libraries and their tests.
if(ZOLTE_TARGET STREQUAL "linux-asan")
  set(ZOLTE_SANITIZE ON)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
else()
  set(ZOLTE_SANITIZE OFF)
endif()

if(ZOLTE_WINDOWS)
  # Windows deliverables link statically: they load into foreign processes or run as lone helpers.
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)
  add_link_options(-static -static-libgcc -static-libstdc++)
endif()

# The client's service: the local stand-in with keys made at build time (client/src/build-settings.cmake),
# or a release's real service. The stand-in (tools/service-standin) serves with the same keys.
option(ZOLTE_LOCAL_SERVICE "Point the client at the local service stand-in with keys made at build time" ON)
if(ZOLTE_LOCAL_SERVICE)
  set(ZOLTE_LOCAL_SERVICE_DIR ${CMAKE_BINARY_DIR}/local-service)
else()
  set(ZOLTE_LOCAL_SERVICE_DIR "")
endif()
