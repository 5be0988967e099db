# Third-party libraries, all from Debian packages, exposed as Zolte::asio, Zolte::spdlog and Zolte::fmt
# so components link them the same way in every preset.
find_package(Threads REQUIRED)

add_library(zolte_asio INTERFACE)
add_library(Zolte::asio ALIAS zolte_asio)
target_compile_definitions(zolte_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(zolte_asio INTERFACE Threads::Threads)

add_library(zolte_spdlog INTERFACE)
add_library(Zolte::spdlog ALIAS zolte_spdlog)
add_library(zolte_fmt INTERFACE)
add_library(Zolte::fmt ALIAS zolte_fmt)

if(ZOLTE_WINDOWS)
  # mingw: header-only use of Debian's headers, from a folder that holds only these three libraries
  # (pointing at all of /usr/include would pull Linux headers into the Windows build).
  set(staged ${CMAKE_BINARY_DIR}/third-party-include)
  file(MAKE_DIRECTORY ${staged})
  foreach(entry asio asio.hpp spdlog fmt)
    if(NOT EXISTS /usr/include/${entry})
      message(FATAL_ERROR "/usr/include/${entry} is missing: run scripts/setup")
    endif()
    file(CREATE_LINK /usr/include/${entry} ${staged}/${entry} SYMBOLIC)
  endforeach()
  target_include_directories(zolte_asio SYSTEM INTERFACE ${staged})
  target_compile_definitions(zolte_asio INTERFACE _WIN32_WINNT=0x0A00)
  target_link_libraries(zolte_asio INTERFACE ws2_32 mswsock)
  target_include_directories(zolte_fmt SYSTEM INTERFACE ${staged})
  target_compile_definitions(zolte_fmt INTERFACE FMT_HEADER_ONLY)
  target_include_directories(zolte_spdlog SYSTEM INTERFACE ${staged})
  target_compile_definitions(zolte_spdlog INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
  target_link_libraries(zolte_spdlog INTERFACE zolte_fmt)
else()
  find_package(fmt REQUIRED)
  find_package(spdlog REQUIRED)
  target_link_libraries(zolte_fmt INTERFACE fmt::fmt)
  target_link_libraries(zolte_spdlog INTERFACE spdlog::spdlog)
endif()

# GoogleTest: Debian's prebuilt library natively, Debian's sources (/usr/src/googletest) for mingw.
if(ZOLTE_WINDOWS)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()
