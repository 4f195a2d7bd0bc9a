# The string table, generated from the resource script so that every build shows one text:
# the Linux program embeds it, and the core's tests read the program's words from it in
# every build, the Windows cross build included. Included by the top-level CMakeLists.txt.
set(ORX_STRING_TABLE_TOOL_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/resources/tools/string_table_generator.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/resources/tools/resource_script.cpp)
if(CMAKE_CROSSCOMPILING)
  # The generator runs on the build machine, so a cross build compiles it with the
  # build machine's own compiler (found outside the target's root path).
  find_program(ORX_HOST_CXX NAMES c++ g++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(ORX_STRING_TABLE_GENERATOR ${CMAKE_CURRENT_BINARY_DIR}/host_tools/string_table_generator)
  add_custom_command(
    OUTPUT ${ORX_STRING_TABLE_GENERATOR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/host_tools
    COMMAND ${ORX_HOST_CXX} -std=c++20 -O2 -o ${ORX_STRING_TABLE_GENERATOR}
            ${ORX_STRING_TABLE_TOOL_SOURCES}
    DEPENDS ${ORX_STRING_TABLE_TOOL_SOURCES}
            ${CMAKE_CURRENT_SOURCE_DIR}/resources/tools/resource_script.h
    COMMENT "Building the string table generator for the build machine")
else()
  add_executable(orx_string_table_generator ${ORX_STRING_TABLE_TOOL_SOURCES})
  target_link_libraries(orx_string_table_generator PRIVATE orx_warnings)
  set(ORX_STRING_TABLE_GENERATOR orx_string_table_generator)
endif()

set(ORX_GENERATED_STRINGS ${CMAKE_CURRENT_BINARY_DIR}/generated/string_table_data.cpp)
add_custom_command(
  OUTPUT ${ORX_GENERATED_STRINGS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND ${ORX_STRING_TABLE_GENERATOR} ${CMAKE_CURRENT_SOURCE_DIR}/resources/resource.h
          ${CMAKE_CURRENT_SOURCE_DIR}/resources/orx_precheck.rc ${ORX_GENERATED_STRINGS}
  DEPENDS ${ORX_STRING_TABLE_GENERATOR} resources/resource.h resources/orx_precheck.rc
  COMMENT "Generating the string table from the resource script")
# Data only: the texts, and nothing that reads them.
add_library(orx_string_table STATIC ${ORX_GENERATED_STRINGS})
target_include_directories(orx_string_table PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(orx_string_table PRIVATE orx_warnings)
