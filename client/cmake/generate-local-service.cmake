# cmake -DOUT=<folder> -DOPENSSL=<openssl> -P generate-local-service.cmake
# Makes the keys of the local service stand-in: a test authority, the service certificate (its key is the
# primary pin), a backup certificate (the second pin), a certificate the authority signed whose key is not
# pinned, and the update signing key pair. Writes the derived pins to settings.cmake.
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN}\n${error}")
  endif()
endfunction()

file(MAKE_DIRECTORY ${OUT})
set(p256 -algorithm EC -pkeyopt ec_paramgen_curve:P-256)

run(${OPENSSL} genpkey ${p256} -out ${OUT}/test-authority.key)
run(${OPENSSL} req -new -x509 -key ${OUT}/test-authority.key -out ${OUT}/test-authority.pem -days 3650
    -subj "/CN=Zolte local test authority"
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign")

# Host names only: the second route connects to an address and must still verify the name. The stand-in
# also serves the Google authorization page of a local build, under its own name.
file(WRITE ${OUT}/service.ext
     "basicConstraints=critical,CA:FALSE\nkeyUsage=critical,digitalSignature\n"
     "extendedKeyUsage=serverAuth\nsubjectAltName=DNS:localhost,DNS:google.localhost\n")
foreach(name service service-backup unpinned)
  run(${OPENSSL} genpkey ${p256} -out ${OUT}/${name}.key)
  run(${OPENSSL} req -new -key ${OUT}/${name}.key -subj "/CN=localhost" -out ${OUT}/${name}.csr)
  string(RANDOM LENGTH 16 ALPHABET 0123456789abcdef serial)
  run(${OPENSSL} x509 -req -in ${OUT}/${name}.csr -CA ${OUT}/test-authority.pem -CAkey ${OUT}/test-authority.key
      -set_serial 0x7${serial} -days 825 -extfile ${OUT}/service.ext -out ${OUT}/${name}.pem)
  run(${OPENSSL} pkey -in ${OUT}/${name}.key -pubout -outform DER -out ${OUT}/${name}.spki.der)
  file(REMOVE ${OUT}/${name}.csr)
endforeach()
file(SHA256 ${OUT}/service.spki.der primary_pin)
file(SHA256 ${OUT}/service-backup.spki.der backup_pin)
run(${OPENSSL} dgst -sha256 -binary -out ${OUT}/service.pin.bin ${OUT}/service.spki.der)
run(${OPENSSL} base64 -A -in ${OUT}/service.pin.bin -out ${OUT}/service.pin.b64)
file(READ ${OUT}/service.pin.b64 heartbeat_pin)
string(STRIP "${heartbeat_pin}" heartbeat_pin)

run(${OPENSSL} genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:3072 -out ${OUT}/update-private.pem)
run(${OPENSSL} pkey -in ${OUT}/update-private.pem -pubout -out ${OUT}/update-public.pem)

file(WRITE ${OUT}/settings.cmake
     "set(ZOLTE_API_PIN_PRIMARY ${primary_pin})\n"
     "set(ZOLTE_API_PIN_BACKUP ${backup_pin})\n"
     "set(ZOLTE_HEARTBEAT_PIN \"sha256//${heartbeat_pin}\")\n"
     "set(ZOLTE_TRUSTED_CA_FILE ${OUT}/test-authority.pem)\n")
