# The core's tests: base/, storage/, config/, report/, inventory/, checks/, summary/ and app/
# against portable fakes. Both the Linux build (tests/CMakeLists.txt) and the Windows cross build
# (tests/platform/win32/CMakeLists.txt) include this file, so the same tests run natively and
# under Wine.
set(ORX_CORE_TEST_DIR ${CMAKE_CURRENT_LIST_DIR})
add_executable(orx_core_tests
  ${ORX_CORE_TEST_DIR}/support/fake_machine.cpp
  ${ORX_CORE_TEST_DIR}/support/temp_dir.cpp
  ${ORX_CORE_TEST_DIR}/app/command_line_test.cpp
  ${ORX_CORE_TEST_DIR}/app/config_check_command_test.cpp
  ${ORX_CORE_TEST_DIR}/app/json_result_test.cpp
  ${ORX_CORE_TEST_DIR}/app/main_dialog_test.cpp
  ${ORX_CORE_TEST_DIR}/app/rights_gate_test.cpp
  ${ORX_CORE_TEST_DIR}/app/scan_control_test.cpp
  ${ORX_CORE_TEST_DIR}/app/scan_threads_test.cpp
  ${ORX_CORE_TEST_DIR}/app/stop_anywhere_test.cpp
  ${ORX_CORE_TEST_DIR}/app/terminal_run_test.cpp
  ${ORX_CORE_TEST_DIR}/app/view_report_test.cpp
  ${ORX_CORE_TEST_DIR}/base/decimal_text_test.cpp
  ${ORX_CORE_TEST_DIR}/base/display_named_test.cpp
  ${ORX_CORE_TEST_DIR}/base/http_status_line_test.cpp
  ${ORX_CORE_TEST_DIR}/base/sha256_test.cpp
  ${ORX_CORE_TEST_DIR}/base/wide_text_test.cpp
  ${ORX_CORE_TEST_DIR}/checks/check_decisions_test.cpp
  ${ORX_CORE_TEST_DIR}/checks/checks_test.cpp
  ${ORX_CORE_TEST_DIR}/checks/precheck_engine_test.cpp
  ${ORX_CORE_TEST_DIR}/checks/requirements_review_test.cpp
  ${ORX_CORE_TEST_DIR}/checks/scan_report_test.cpp
  ${ORX_CORE_TEST_DIR}/checks/whole_scan_test.cpp
  ${ORX_CORE_TEST_DIR}/config/config_acquisition_test.cpp
  ${ORX_CORE_TEST_DIR}/config/config_download_test.cpp
  ${ORX_CORE_TEST_DIR}/config/profile_reader_test.cpp
  ${ORX_CORE_TEST_DIR}/config/requirements_file_check_test.cpp
  ${ORX_CORE_TEST_DIR}/inventory/collect_inventory_test.cpp
  ${ORX_CORE_TEST_DIR}/inventory/drive_scan_test.cpp
  ${ORX_CORE_TEST_DIR}/inventory/nvme_health_test.cpp
  ${ORX_CORE_TEST_DIR}/inventory/smart_data_test.cpp
  ${ORX_CORE_TEST_DIR}/inventory/wmi_query_test.cpp
  ${ORX_CORE_TEST_DIR}/report/failure_message_test.cpp
  ${ORX_CORE_TEST_DIR}/report/report_locale_test.cpp
  ${ORX_CORE_TEST_DIR}/report/report_stream_test.cpp
  ${ORX_CORE_TEST_DIR}/report/text_rule_test.cpp
  ${ORX_CORE_TEST_DIR}/storage/ata_commands_test.cpp
  ${ORX_CORE_TEST_DIR}/storage/ata_pages_test.cpp
  ${ORX_CORE_TEST_DIR}/storage/nvme_pages_test.cpp
  ${ORX_CORE_TEST_DIR}/summary/result_summary_test.cpp
  ${ORX_CORE_TEST_DIR}/summary/summary_formats_test.cpp
)
target_include_directories(orx_core_tests PRIVATE ${ORX_CORE_TEST_DIR})
# This link line is the guard that keeps the core's tests portable: the core, the texts
# generated from the resource script (data, no code that loads them) and googletest, and
# nothing else. A core test that reaches for a platform implementation (the Linux or
# Windows services, the console or Qt front end, an HTTP client library) fails to link
# here; do not add one of those to this line, write a fake in tests/support instead.
target_link_libraries(orx_core_tests PRIVATE orx_core orx_string_table GTest::gtest_main)
target_compile_definitions(orx_core_tests PRIVATE ORX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
if(CMAKE_CROSSCOMPILING)
  # One process for the whole run: every start of a Windows program under Wine is slow.
  add_test(NAME orx_core_tests COMMAND orx_core_tests)
  set_tests_properties(orx_core_tests PROPERTIES TIMEOUT 600)
else()
  gtest_discover_tests(orx_core_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endif()
