# OS facilities of the desktop client: the start-up's library search and notice, data protection for the current user, native window fill,
# certificate key digests for pinning, RSA signature checks and the hidden hand-off start. A library of
# its own, so the helpers that link Zolte::platform do not pull in the client's system libraries.
add_library(zolte_platform_client STATIC src/body_stall.cpp)
add_library(Zolte::platform_client ALIAS zolte_platform_client)
target_link_libraries(zolte_platform_client PUBLIC zolte_platform)
zolte_target_warnings(zolte_platform_client)

if(ZOLTE_WINDOWS)
  target_sources(zolte_platform_client PRIVATE
      src/win32/certificate_key.cpp
      src/win32/hidden_process.cpp
      src/win32/process_start.cpp
      src/win32/protected_data.cpp
      src/win32/secure_wipe.cpp
      src/win32/send_backlog.cpp
      src/win32/signature.cpp
      src/win32/window_fill.cpp)
  target_link_libraries(zolte_platform_client PUBLIC crypt32 gdi32 user32)
else()
  find_package(OpenSSL 3 REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(ZolteXcb REQUIRED IMPORTED_TARGET xcb)
  target_sources(zolte_platform_client PRIVATE
      src/posix/certificate_key.cpp
      src/posix/hidden_process.cpp
      src/posix/process_start.cpp
      src/posix/protected_data.cpp
      src/posix/secure_wipe.cpp
      src/posix/send_backlog.cpp
      src/posix/signature.cpp
      src/posix/window_fill.cpp)
  target_link_libraries(zolte_platform_client PRIVATE OpenSSL::Crypto PkgConfig::ZolteXcb)
endif()

zolte_add_test(platform-certificate-key SOURCES tests/certificate_key_test.cpp
               LIBRARIES zolte_platform_client)
zolte_add_test(platform-signature SOURCES tests/signature_test.cpp LIBRARIES zolte_platform_client)
# Under Wine it starts a copy of itself in the helper role "--write-arguments".
zolte_add_test(platform-hidden-process SOURCES tests/hidden_process_test.cpp LIBRARIES zolte_platform_client)
if(NOT ZOLTE_WINDOWS) # the Windows half leaves the system's own sizing alone
  zolte_add_test(platform-send-backlog SOURCES tests/send_backlog_test.cpp LIBRARIES zolte_platform_client)
endif()
# The stall rule of a body on its way, on a driven clock: as on a system that tells what a connection
# delivered and as on one that does not.
zolte_add_test(platform-body-stall SOURCES tests/body_stall_test.cpp LIBRARIES zolte_platform_client)
zolte_add_test(platform-protected-data SOURCES tests/protected_data_test.cpp
               LIBRARIES zolte_platform_client)
if(ZOLTE_WINDOWS)
  # Wine creates real windows only with an X display: the test gets a private one. (The Linux half
  # starts its own server inside the test.)
  add_executable(platform-window-fill tests/window_fill_test.cpp)
  zolte_target_warnings(platform-window-fill)
  target_link_libraries(platform-window-fill PRIVATE Zolte::test_main zolte_platform_client)
  zolte_register_test(platform-window-fill ${CMAKE_CURRENT_SOURCE_DIR}/tests/with-private-display
                   ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:platform-window-fill>)
  set_tests_properties(platform-window-fill PROPERTIES LABELS "unit;wine")
else()
  zolte_add_test(platform-window-fill SOURCES tests/window_fill_test.cpp LIBRARIES zolte_platform_client)
endif()
