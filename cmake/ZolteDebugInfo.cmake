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

# Test programs carry line tables only (-g1): enough for backtraces, sanitizer reports and stepping by
# line, at some 40 % less compile time than full debug information; the product keeps full information.
function(zolte_test_debug_info target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
  endif()
endfunction()
