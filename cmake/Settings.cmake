# The maker's values. They reach the code through platform/settings.h.

set(ZORVANE_SERVER "" CACHE STRING "Address of the server for draws, messages and updates; empty means no network contact")
set(ZORVANE_WEB_SITE "https://example.invalid" CACHE STRING "The maker's web site")
set(ZORVANE_MAIL "zorvane@example.invalid" CACHE STRING "The maker's mail address")

# Stored configurations and install files open only with the key texts that they were sealed with.
set(ZORVANE_PRODUCT_KEY_TEXT "Zorvane" CACHE STRING "First key text of lottery definitions and extension descriptions")
set(ZORVANE_ENTRY_KEY_TEXT "5E7A1D93C20B47fa8C6E0B7D2F19A3E5" CACHE STRING "Second key text of the same")
set(ZORVANE_RULE_KEY_TEXT "7D19F2C6A05E4B9fB6E1D8A4C73F0925" CACHE STRING "Key text that makes working keys")

set(ZORVANE_SIGNING_KEY "" CACHE FILEPATH "RSA private key (PEM) that signs packages; empty means a development key")

# Sets ZORVANE_SIGNING_KEY_FILE to the key in use, and ZORVANE_PUBLIC_MODULUS and ZORVANE_PUBLIC_EXPONENT to its
# public half.
block(PROPAGATE ZORVANE_SIGNING_KEY_FILE ZORVANE_PUBLIC_MODULUS ZORVANE_PUBLIC_EXPONENT)
  find_program(OPENSSL_PROGRAM openssl REQUIRED)
  set(key ${ZORVANE_SIGNING_KEY})
  if(NOT key)
    set(key ${PROJECT_BINARY_DIR}/development-key.pem)
    if(NOT EXISTS ${key})
      execute_process(COMMAND ${OPENSSL_PROGRAM} genrsa -out ${key}.new 2048 COMMAND_ERROR_IS_FATAL ANY)
      file(RENAME ${key}.new ${key})
    endif()
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${key})
  execute_process(COMMAND ${OPENSSL_PROGRAM} pkey -in ${key} -passin pass: -pubout
                  COMMAND ${OPENSSL_PROGRAM} rsa -pubin -noout -text -modulus
                  OUTPUT_VARIABLE public COMMAND_ERROR_IS_FATAL ANY)
  if(NOT public MATCHES "Exponent: [0-9]+ \\(0x([0-9a-f]+)\\).*Modulus=([0-9A-F]+)")
    message(FATAL_ERROR "Cannot read the public half of ${key}")
  endif()
  set(ZORVANE_SIGNING_KEY_FILE ${key})
  set(ZORVANE_PUBLIC_EXPONENT ${CMAKE_MATCH_1})
  set(ZORVANE_PUBLIC_MODULUS ${CMAKE_MATCH_2})
endblock()
