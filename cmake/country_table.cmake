# The country file that tells which calls are W/VE, compiled into the
# program as a table: the file VWV_COUNTRY_FILE names, else the one the
# Debian package hamradio-files installs, else the copy in data/. A host
# tool turns it into C++ at build time; in a cross build, such as the
# browser's, it is compiled by the build machine's own C++ compiler, as it
# runs there.
set(VWV_COUNTRY_FILE "" CACHE FILEPATH
    "The country file cty.dat of the W/VE calls (empty: hamradio-files' when installed, else data/cty.dat)")
set(VWV_INSTALLED_COUNTRY_FILE /usr/share/hamradio-files/cty.dat)
if(VWV_COUNTRY_FILE)
  if(NOT EXISTS ${VWV_COUNTRY_FILE})
    message(FATAL_ERROR "VWV_COUNTRY_FILE: no file ${VWV_COUNTRY_FILE}")
  endif()
  set(VWV_COUNTRY_SOURCE ${VWV_COUNTRY_FILE})
elseif(EXISTS ${VWV_INSTALLED_COUNTRY_FILE})
  set(VWV_COUNTRY_SOURCE ${VWV_INSTALLED_COUNTRY_FILE})
else()
  set(VWV_COUNTRY_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/data/cty.dat)
endif()
file(STRINGS ${VWV_COUNTRY_SOURCE} version_line REGEX "=VER[0-9]+" LIMIT_COUNT 1)
string(REGEX MATCH "VER[0-9]+" version "${version_line}")
message(STATUS "Country file: ${VWV_COUNTRY_SOURCE} (${version})")
# For the checks that read the same file, such as .ci/real_logs.sh.
file(WRITE ${CMAKE_BINARY_DIR}/country_file "${VWV_COUNTRY_SOURCE}\n")

set(VWV_COUNTRY_TABLE ${CMAKE_BINARY_DIR}/generated/country_table.cpp)
set(generator_sources
  ${CMAKE_CURRENT_SOURCE_DIR}/tools/make_country_table.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/callsign/call_rule.cpp)
if(CMAKE_CROSSCOMPILING)
  find_program(VWV_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
  set(generator ${CMAKE_BINARY_DIR}/host/make_country_table)
  add_custom_command(
    OUTPUT ${generator}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
    COMMAND ${VWV_HOST_CXX} -std=c++20 -O2 ${VWV_WARNINGS}
      -I${CMAKE_CURRENT_SOURCE_DIR}/src ${generator_sources} -o ${generator}
    DEPENDS ${generator_sources}
      ${CMAKE_CURRENT_SOURCE_DIR}/src/callsign/call_rule.h
      ${CMAKE_CURRENT_SOURCE_DIR}/src/callsign/country_table.h
    COMMENT "Building make_country_table for the build machine"
    VERBATIM)
else()
  add_executable(make_country_table ${generator_sources})
  target_include_directories(make_country_table PRIVATE src)
  target_compile_options(make_country_table PRIVATE ${VWV_WARNINGS})
  set(generator make_country_table)
endif()
add_custom_command(
  OUTPUT ${VWV_COUNTRY_TABLE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${generator} ${VWV_COUNTRY_SOURCE} ${VWV_COUNTRY_TABLE}
  DEPENDS ${generator} ${VWV_COUNTRY_SOURCE}
  COMMENT "Making the country table of ${version}"
  VERBATIM)
