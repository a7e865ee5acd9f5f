# Target 'installation': a runnable installation folder, the program beside its data.
set(SONORITH_INSTALL_DIR ${CMAKE_BINARY_DIR}/Sonorith CACHE PATH "Installation folder laid out by the build")
add_custom_target(installation ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SONORITH_INSTALL_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:sonorith> ${SONORITH_INSTALL_DIR}/
  COMMENT "Laying out the installation folder ${SONORITH_INSTALL_DIR}"
  VERBATIM)
add_dependencies(installation sonorith)
