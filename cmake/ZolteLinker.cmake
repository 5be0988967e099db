# ELF programs link with lld where the toolchain has it: the client's core, with its debug information,
# is linked into some forty test programs, and lld links each several times faster than the default
# linker. mingw builds keep their toolchain's linker.
include(CheckCXXSourceCompiles)

if(NOT ZOLTE_WINDOWS)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=lld)
  check_cxx_source_compiles("int main() { return 0; }" ZOLTE_LINKS_WITH_LLD)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(ZOLTE_LINKS_WITH_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
