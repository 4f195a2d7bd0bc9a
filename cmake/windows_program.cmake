# The Windows program, cross-built with mingw-w64 and linked statically so that the
# .exe needs no DLL beside it. Included by the top-level CMakeLists.txt for Windows.
enable_language(RC)
add_link_options(-static)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

# The icon and the bitmap come from the committed artwork. /usr/local/bin may hold a
# stand-in named convert, so Debian's ImageMagick is asked for by its own folder first.
find_program(ORX_IMAGEMAGICK_CONVERT convert PATHS /usr/bin NO_DEFAULT_PATH)
find_program(ORX_IMAGEMAGICK_CONVERT convert REQUIRED)
set(ORX_WINDOWS_ARTWORK ${CMAKE_CURRENT_BINARY_DIR}/windows_artwork)
set(ORX_ARTWORK_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/resources/artwork)
add_custom_command(
  OUTPUT ${ORX_WINDOWS_ARTWORK}/orx_precheck.ico ${ORX_WINDOWS_ARTWORK}/background.bmp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ORX_WINDOWS_ARTWORK}
  COMMAND ${ORX_IMAGEMAGICK_CONVERT} ${ORX_ARTWORK_SOURCE}/orx_precheck.png
          -define icon:auto-resize=256,48,32,16 ${ORX_WINDOWS_ARTWORK}/orx_precheck.ico
  COMMAND ${ORX_IMAGEMAGICK_CONVERT} ${ORX_ARTWORK_SOURCE}/background.png -alpha set
          -define bmp3:alpha=true BMP3:${ORX_WINDOWS_ARTWORK}/background.bmp
  DEPENDS ${ORX_ARTWORK_SOURCE}/orx_precheck.png ${ORX_ARTWORK_SOURCE}/background.png
  COMMENT "Making the Windows icon and bitmap from the artwork")
add_custom_target(orx_windows_artwork DEPENDS ${ORX_WINDOWS_ARTWORK}/orx_precheck.ico
  ${ORX_WINDOWS_ARTWORK}/background.bmp)

# No other build compiles these files, so they are compiled one by one even when the
# rest is batched (ORX_UNITY_LIBRARIES): a missing include shows here.
set(CMAKE_UNITY_BUILD OFF)
add_library(orx_platform_win32 STATIC
  platform/win32/code_page_locale.cpp
  platform/win32/dll_search.cpp
  platform/win32/notepad_text_viewer.cpp
  platform/win32/nvme_protocol_query.cpp
  platform/win32/picture_layout.cpp
  platform/win32/registry_installed_software.cpp
  platform/win32/resource_string_table.cpp
  platform/win32/smart_command_block.cpp
  platform/win32/win32_firmware.cpp
  platform/win32/win32_kernel_services.cpp
  platform/win32/win32_main_window.cpp
  platform/win32/win32_os_version_query.cpp
  platform/win32/win32_pauser.cpp
  platform/win32/win32_physical_drives.cpp
  platform/win32/win32_startup_status.cpp
  platform/win32/wininet_http_client.cpp
  platform/win32/wininet_library.cpp
  platform/win32/wininet_outcome.cpp
  platform/win32/wmi_management_records.cpp
  platform/console/console_window.cpp
  platform/console/ctrl_c_watch.cpp
  platform/console/terminal_wording.cpp
)
# WinINet is not linked: it is loaded from System32 when needed (wininet_library.h).
target_link_libraries(orx_platform_win32 PUBLIC orx_core wbemuuid ole32 oleaut32
  comctl32 advapi32)

set(ORX_BIN_DIR ${CMAKE_CURRENT_BINARY_DIR}/bin)
add_executable(orx-precheck WIN32
  programs/windows/main.cpp
  programs/windows/parent_console.cpp
  programs/windows/orx_precheck_windows.rc)
add_dependencies(orx-precheck orx_windows_artwork)
set_source_files_properties(programs/windows/orx_precheck_windows.rc PROPERTIES
  OBJECT_DEPENDS "${ORX_WINDOWS_ARTWORK}/orx_precheck.ico;${ORX_WINDOWS_ARTWORK}/background.bmp;${CMAKE_CURRENT_SOURCE_DIR}/resources/orx_precheck.rc;${CMAKE_CURRENT_SOURCE_DIR}/programs/windows/orx_precheck.manifest")
target_include_directories(orx-precheck PRIVATE resources programs/windows ${ORX_WINDOWS_ARTWORK})
target_link_libraries(orx-precheck PRIVATE orx_platform_win32)
# wmain is the entry point, so the arguments arrive as UTF-16.
target_link_options(orx-precheck PRIVATE -municode)
set_target_properties(orx-precheck PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORX_BIN_DIR})
add_custom_command(TARGET orx-precheck POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          ${CMAKE_CURRENT_SOURCE_DIR}/programs/windows/OrxConfig.ini ${ORX_BIN_DIR}/OrxConfig.ini)

if(ORX_BUILD_TESTS)
  enable_testing()
  add_subdirectory(tests/platform/win32)
endif()
