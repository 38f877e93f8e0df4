# The parts of the data layer that need neither the database nor widgets:
# ini files and settings, the company database name, typed dates, key-violation and refusal texts,
# the captions of the columns, the PPP section rows that hold nothing.
add_library(vx_data_pure STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ini_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ppp_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/built_in_secrets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/company_database_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/date_entry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_violation_messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/refusal_messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/column_captions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/empty_section_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/system_error_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/termination_waiter.cpp
)
target_include_directories(vx_data_pure PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(vx_data_pure PUBLIC Qt6::Core)
