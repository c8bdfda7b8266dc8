# A program reads its assets from two folders beside itself: content/ (written by hand) and generated/.
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${PROJECT_BINARY_DIR}/content SYMBOLIC)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/generated)

find_package(Python3 3.11 REQUIRED COMPONENTS Interpreter)
# The interpreter itself: a version manager's wrapper can take longer to start than the whole check for changes.
execute_process(COMMAND ${Python3_EXECUTABLE} -c "import sys; print(sys.executable, end='')"
                OUTPUT_VARIABLE python_interpreter COMMAND_ERROR_IS_FATAL ANY)
set(python ${python_interpreter} -X pycache_prefix=${PROJECT_BINARY_DIR}/pycache)

# Runs at every build: only the generators know what they read, and they return at once when nothing changed.
add_custom_target(content ALL
    COMMAND ${python} -m generate ${PROJECT_BINARY_DIR}/generated
    COMMAND ${python} pack.py ${PROJECT_BINARY_DIR}/generated/packs . ${PROJECT_BINARY_DIR}/generated
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/content
    COMMENT "Generating content"
    VERBATIM)
