# OS facilities of the desktop client: data protection for the current user, native window fill (and, with
# the network services, key pinning and signature checks). A library of its own, so the helpers that link
# Zolte::platform do not pull in the client's system libraries.
if(ZOLTE_X86_ONLY)
  return()
endif()

add_library(zolte_platform_client STATIC)
add_library(Zolte::platform_client ALIAS zolte_platform_client)
target_link_libraries(zolte_platform_client PUBLIC zolte_platform)
zolte_target_warnings(zolte_platform_client)

if(ZOLTE_WINDOWS)
  target_sources(zolte_platform_client PRIVATE
      src/win32/protected_data.cpp
      src/win32/secure_wipe.cpp
      src/win32/window_fill.cpp)
  target_link_libraries(zolte_platform_client PUBLIC crypt32 gdi32 user32)
else()
  find_package(OpenSSL 3 REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(ZolteXcb REQUIRED IMPORTED_TARGET xcb)
  target_sources(zolte_platform_client PRIVATE
      src/posix/protected_data.cpp
      src/posix/secure_wipe.cpp
      src/posix/window_fill.cpp)
  target_link_libraries(zolte_platform_client PRIVATE OpenSSL::Crypto PkgConfig::ZolteXcb)
endif()

zolte_add_test(platform-protected-data SOURCES tests/protected_data_test.cpp
               LIBRARIES zolte_platform_client)
zolte_add_test(platform-window-fill SOURCES tests/window_fill_test.cpp
               LIBRARIES zolte_platform_client)
