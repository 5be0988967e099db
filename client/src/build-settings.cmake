# Settings of the build: everything a release changes lives here and reaches the code through one
# generated header, zolte/build_settings.h (from build_settings.h.in), and the update key resource.
#
# The default configuration points at the local service stand-in (tools/service-standin): host
# localhost on port 443, the second route at 127.0.0.2, and keys generated at build time into
# ZOLTE_LOCAL_SERVICE_DIR by an authority this build trusts through the client's own TLS settings. A
# release build sets ZOLTE_LOCAL_SERVICE OFF and gives every value below; it trusts the system store only.
set(ZOLTE_API_BASE "https://localhost/next/api/" CACHE STRING
    "Base of the REST API: https, default port, ending with a slash")
set(ZOLTE_API_HOST "localhost" CACHE STRING "Host name of the REST API (route 1, and TLS name of route 2)")
set(ZOLTE_API_ROUTE2_ADDRESS "127.0.0.2" CACHE STRING "Fixed IPv4 address of the API server (route 2)")
set(ZOLTE_HEARTBEAT_HOST "localhost" CACHE STRING "Dedicated heartbeat host name of route 2")
set(ZOLTE_UPDATE_MANIFEST_BASE "https://localhost/updates/" CACHE STRING "Base address of latest.json")
set(ZOLTE_UPDATE_INSTALLER_BASE "https://localhost/downloads/" CACHE STRING "Base address of installers")
# The local service stand-in serves the authorization page itself (under a name of its own, which
# resolves to the loopback address), so a local build's Google sign-in can be finished here.
if(ZOLTE_LOCAL_SERVICE)
  set(google_authorization_host google.localhost)
else()
  set(google_authorization_host accounts.google.com)
endif()
set(ZOLTE_GOOGLE_AUTHORIZATION_HOST "${google_authorization_host}" CACHE STRING
    "Host of the Google authorization page a Google sign-in opens")
set(ZOLTE_WEBSITE_URL "https://localhost/" CACHE STRING "Home page of the product website (https)")
# Payment cashier pages: the only hosts whose addresses the client opens or copies for a payment.
set(ZOLTE_ALIPAY_GATEWAY_HOST "localhost" CACHE STRING "Host of the Alipay open-API gateway (its cashier pages)")
set(ZOLTE_CRYPTO_CASHIER_APP_HOST "localhost" CACHE STRING
    "Host of the crypto cashier micro-app (pages /webpay and /webpay/)")
set(ZOLTE_CRYPTO_CASHIER_PAGE_HOST1 "localhost" CACHE STRING "First host of the crypto cashier pages (/cashier/...)")
set(ZOLTE_CRYPTO_CASHIER_PAGE_HOST2 "localhost" CACHE STRING "Second host of the crypto cashier pages (/cashier/...)")
# Optional entropy of the remembered-password protection; changing it makes stored passwords unreadable
# (they are then cleared and the user is asked again).
set(ZOLTE_LOGIN_PROTECTION_ENTROPY "Qbrix.PaneLockK7x.Entry.z4" CACHE STRING
    "Entropy mixed into the protection of the remembered password")

string(REGEX REPLACE "([.+*?^$])" "\\\\\\1" host_pattern "${ZOLTE_API_HOST}")
if(NOT ZOLTE_API_BASE MATCHES "^https://${host_pattern}(:443)?/([^?#]*/)?$")
  message(FATAL_ERROR "ZOLTE_API_BASE (${ZOLTE_API_BASE}) must be https://${ZOLTE_API_HOST}/.../ on port 443")
endif()
if(NOT ZOLTE_API_ROUTE2_ADDRESS MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "ZOLTE_API_ROUTE2_ADDRESS (${ZOLTE_API_ROUTE2_ADDRESS}) must be an IPv4 address")
endif()
if(NOT ZOLTE_GOOGLE_AUTHORIZATION_HOST MATCHES "^[A-Za-z0-9.-]+$")
  message(FATAL_ERROR "ZOLTE_GOOGLE_AUTHORIZATION_HOST (${ZOLTE_GOOGLE_AUTHORIZATION_HOST}) must be a host name")
endif()
foreach(host ZOLTE_ALIPAY_GATEWAY_HOST ZOLTE_CRYPTO_CASHIER_APP_HOST ZOLTE_CRYPTO_CASHIER_PAGE_HOST1
             ZOLTE_CRYPTO_CASHIER_PAGE_HOST2)
  if(NOT ${host} MATCHES "^[a-z0-9]([a-z0-9.-]*[a-z0-9])?$")
    message(FATAL_ERROR "${host} (${${host}}) must be a lower-case host name without scheme, port or path")
  endif()
endforeach()
foreach(base ZOLTE_UPDATE_MANIFEST_BASE ZOLTE_UPDATE_INSTALLER_BASE)
  if(NOT ${base} MATCHES "^https://[^/?#@]+/([^?#]*/)?$")
    message(FATAL_ERROR "${base} (${${base}}) must be an https address ending with a slash")
  endif()
endforeach()

set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
if(ZOLTE_LOCAL_SERVICE)
  find_program(ZOLTE_OPENSSL openssl REQUIRED)
  set(values ${ZOLTE_LOCAL_SERVICE_DIR}/settings.cmake)
  set(update_public_key ${ZOLTE_LOCAL_SERVICE_DIR}/update-public.pem)
  set(script ${CMAKE_CURRENT_LIST_DIR}/../cmake/generate-local-service.cmake)
  add_custom_command(
      OUTPUT ${values} ${update_public_key}
      COMMAND ${CMAKE_COMMAND} -DOUT=${ZOLTE_LOCAL_SERVICE_DIR} -DOPENSSL=${ZOLTE_OPENSSL} -P ${script}
      DEPENDS ${script}
      COMMENT "Generating the local service's test authority, certificates and update key"
      VERBATIM)
  add_custom_target(zolte_local_service_keys DEPENDS ${values})
  set_source_files_properties(${update_public_key} PROPERTIES GENERATED TRUE)
else()
  set(ZOLTE_API_PIN_PRIMARY "" CACHE STRING "SHA-256 (hex) of the API server's SubjectPublicKeyInfo")
  set(ZOLTE_API_PIN_BACKUP "" CACHE STRING "SHA-256 (hex) of the API's backup SubjectPublicKeyInfo")
  set(ZOLTE_HEARTBEAT_PIN "" CACHE STRING "Pin of the route-2 heartbeat host: sha256// + Base64")
  set(ZOLTE_UPDATE_PUBLIC_KEY_FILE "" CACHE FILEPATH "PEM public key (RSA 3072) that signs update manifests")
  if(NOT EXISTS "${ZOLTE_UPDATE_PUBLIC_KEY_FILE}")
    message(FATAL_ERROR "A release build needs ZOLTE_UPDATE_PUBLIC_KEY_FILE")
  endif()
  include(${CMAKE_CURRENT_LIST_DIR}/../cmake/check-pins.cmake)
  set(values ${generated}/release-settings.cmake)
  file(WRITE ${values}
       "set(ZOLTE_API_PIN_PRIMARY \"${ZOLTE_API_PIN_PRIMARY}\")\n"
       "set(ZOLTE_API_PIN_BACKUP \"${ZOLTE_API_PIN_BACKUP}\")\n"
       "set(ZOLTE_HEARTBEAT_PIN \"${ZOLTE_HEARTBEAT_PIN}\")\n"
       "set(ZOLTE_TRUSTED_CA_FILE \"\")\n")
  set(update_public_key ${ZOLTE_UPDATE_PUBLIC_KEY_FILE})
endif()

set(header ${generated}/zolte/build_settings.h)
set(template ${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in)
set(writer ${CMAKE_CURRENT_LIST_DIR}/../cmake/write-build-settings.cmake)
set(passed_settings)
foreach(setting ZOLTE_API_BASE ZOLTE_API_HOST ZOLTE_API_ROUTE2_ADDRESS ZOLTE_HEARTBEAT_HOST
                ZOLTE_UPDATE_MANIFEST_BASE ZOLTE_UPDATE_INSTALLER_BASE ZOLTE_LOGIN_PROTECTION_ENTROPY
                ZOLTE_GOOGLE_AUTHORIZATION_HOST ZOLTE_WEBSITE_URL
                ZOLTE_ALIPAY_GATEWAY_HOST ZOLTE_CRYPTO_CASHIER_APP_HOST ZOLTE_CRYPTO_CASHIER_PAGE_HOST1
                ZOLTE_CRYPTO_CASHIER_PAGE_HOST2)
  list(APPEND passed_settings "-D${setting}=${${setting}}")
endforeach()
add_custom_command(
    OUTPUT ${header}
    COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${template} -DOUTPUT=${header} -DVALUES=${values} ${passed_settings}
            -P ${writer}
    DEPENDS ${template} ${writer} ${CMAKE_CURRENT_LIST_DIR}/../cmake/check-pins.cmake ${values}
    COMMENT "Writing the build settings header"
    VERBATIM)
target_sources(zolte_client_core PRIVATE ${header})

# The manifest signature key, as the update service reads it.
set_source_files_properties(${update_public_key} PROPERTIES QT_RESOURCE_ALIAS update-public.pem)
qt_add_resources(zolte_client_core zolte_update_key PREFIX /assets FILES ${update_public_key})
