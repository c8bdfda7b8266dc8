# The one precompiled header: library headers only, so that no edit of ours rebuilds it.
add_library(precompiled OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
target_precompile_headers(precompiled PRIVATE
    <algorithm> <any> <array> <atomic> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <limits> <map>
    <memory> <mutex> <numeric> <optional> <ranges> <set> <span> <string> <string_view> <typeindex> <unordered_map>
    <unordered_set> <utility> <variant> <vector> <fmt/format.h> <glm/vec2.hpp> <glm/vec3.hpp>)
target_compile_options(precompiled PRIVATE -fpch-instantiate-templates)

# add_layer(NAME FOLDERS folder... [USES layer...] [PRIVATE_LIBRARIES library...])
function(add_layer name)
    cmake_parse_arguments(LAYER "" "" "FOLDERS;USES;PRIVATE_LIBRARIES" ${ARGN})
    list(TRANSFORM LAYER_FOLDERS REPLACE "(.+)" "${PROJECT_SOURCE_DIR}/src/\\1/*.cpp")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${LAYER_FOLDERS})
    list(FILTER sources EXCLUDE REGEX "[/_]main\\.cpp$")
    add_library(${name} STATIC ${sources} ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${LAYER_USES} PkgConfig::FMT Threads::Threads PRIVATE ${LAYER_PRIVATE_LIBRARIES})
    target_precompile_headers(${name} REUSE_FROM precompiled)
endfunction()

# add_program(NAME source...): an executable over all layers, which finds the content beside itself.
function(add_program name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE app)
    target_precompile_headers(${name} REUSE_FROM precompiled)
    add_dependencies(${name} content)
endfunction()
