# Settings of the build: everything a release changes lives here and reaches the code through one
# generated header, zolte/build_settings.h.

# Optional entropy of the remembered-password protection; changing it makes stored passwords unreadable
# (they are then cleared and the user is asked again).
set(ZOLTE_LOGIN_PROTECTION_ENTROPY "Qbrix.PaneLockK7x.Entry.z4" CACHE STRING
    "Entropy mixed into the protection of the remembered password")

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
               ${CMAKE_CURRENT_BINARY_DIR}/generated/zolte/build_settings.h @ONLY)
