# The JSON library (header-only), as the target orx_json. A native build takes the
# package's own CMake configuration. A cross build must not put the build machine's
# /usr/include on the target compiler's path (its C library headers would shadow the
# target's), so it sees the library's folder alone, through a link in the build tree.
add_library(orx_json INTERFACE)
if(CMAKE_CROSSCOMPILING)
  find_path(ORX_NLOHMANN_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
    REQUIRED)
  set(ORX_THIRD_PARTY_INCLUDE ${CMAKE_CURRENT_BINARY_DIR}/third_party/include)
  file(MAKE_DIRECTORY ${ORX_THIRD_PARTY_INCLUDE})
  file(CREATE_LINK ${ORX_NLOHMANN_JSON_DIR}/nlohmann ${ORX_THIRD_PARTY_INCLUDE}/nlohmann SYMBOLIC)
  target_include_directories(orx_json SYSTEM INTERFACE ${ORX_THIRD_PARTY_INCLUDE})
else()
  find_package(nlohmann_json 3 REQUIRED CONFIG)
  target_link_libraries(orx_json INTERFACE nlohmann_json::nlohmann_json)
endif()
