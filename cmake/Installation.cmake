# Target 'installation': a runnable installation folder, the program beside its demo content
# (exercise, model sounds, transcriptions, skins, start files; see data/README.md).
set(SONORITH_INSTALL_DIR ${CMAKE_BINARY_DIR}/Sonorith CACHE PATH "Installation folder laid out by the build")
# The demo content is made here first (cached between builds), then laid out beside the program.
set(SONORITH_DEMO_STAGE ${CMAKE_BINARY_DIR}/demo_content)
find_package(Python3 3.9 REQUIRED COMPONENTS Interpreter)
add_subdirectory(${PROJECT_SOURCE_DIR}/data ${CMAKE_BINARY_DIR}/data)   # target sonorith_demo_content

add_custom_target(installation ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SONORITH_INSTALL_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:sonorith> ${SONORITH_INSTALL_DIR}/
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data/site ${SONORITH_INSTALL_DIR}/site
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SONORITH_ICON_DIR}/256x256/sonorith.png ${SONORITH_INSTALL_DIR}/
  COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/scripts/demo/make_demo_content.py layout
          --stage ${SONORITH_DEMO_STAGE} --dest ${SONORITH_INSTALL_DIR}
  COMMENT "Laying out the installation folder ${SONORITH_INSTALL_DIR}"
  VERBATIM)
add_dependencies(installation sonorith sonorith_demo_content sonorith_icons)
