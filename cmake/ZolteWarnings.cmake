# Warnings are errors in the project's own code only; dependency headers come in as SYSTEM includes.
add_library(zolte_warnings INTERFACE)
add_library(Zolte::warnings ALIAS zolte_warnings)
target_compile_options(zolte_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
    -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough -Werror)
if(ZOLTE_WINDOWS)
  # COM and Win32 headers use casts and flexible arrays that pedantic mode rejects.
  target_compile_options(zolte_warnings INTERFACE -Wno-pedantic -Wno-cast-function-type)
endif()

# Applies the project's warning set to a target.
function(zolte_target_warnings target)
  target_link_libraries(${target} PRIVATE Zolte::warnings)
endfunction()
