# Rules of the controls that need no widgets: CPF/CNPJ and NIT digits, check digits and masks;
# the lookups' search normalisation and incremental search.
add_library(vx_controls_pure STATIC
  ${CMAKE_CURRENT_LIST_DIR}/cpf_cnpj.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_normalization.cpp
  ${CMAKE_CURRENT_LIST_DIR}/incremental_search.cpp
)
target_include_directories(vx_controls_pure PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(vx_controls_pure PUBLIC Qt6::Core)
