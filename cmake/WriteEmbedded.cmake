# Run by zorvane_embed with FUNCTION, FILE and SOURCE set.
file(SHA256 ${FILE} DIGEST)
configure_file(${CMAKE_CURRENT_LIST_DIR}/embedded.cpp.in ${SOURCE} @ONLY)
file(TOUCH ${SOURCE})
