# Tests of vx_data_pure (ini files, settings, database name, key-violation texts).
vx_add_test(ini_file_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ini_file_test.cpp
  LIBS vx_data_pure)
vx_add_test(ppp_settings_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ppp_settings_test.cpp
  LIBS vx_data_pure)
vx_add_test(company_database_name_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/company_database_name_test.cpp
  LIBS vx_data_pure)
vx_add_test(key_violation_messages_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/key_violation_messages_test.cpp
  LIBS vx_data_pure)
