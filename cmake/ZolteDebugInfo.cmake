# Debug information is written compressed where the toolchain can (GNU/ELF): the client is linked into
# some forty test programs, and uncompressed they take half the disk a full build of every preset uses.
# Debuggers, addr2line and the sanitizers' symbolizer read the compressed sections as they are.
# mingw-w64's assembler and linker cannot compress; its builds keep their debug information as it is.
include(CheckCXXSourceCompiles)

set(CMAKE_REQUIRED_FLAGS -gz=zlib)
set(CMAKE_REQUIRED_LINK_OPTIONS -gz=zlib)
check_cxx_source_compiles("int main() { return 0; }" ZOLTE_COMPRESSES_DEBUG_INFO)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)

if(ZOLTE_COMPRESSES_DEBUG_INFO)
  add_compile_options(-gz=zlib)
  add_link_options(-gz=zlib)
endif()
