# A program reads its assets from two folders beside itself: content/ (written by hand) and generated/.
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${PROJECT_BINARY_DIR}/content SYMBOLIC)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/generated)

add_custom_target(content ALL)
