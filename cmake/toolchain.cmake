if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR "Vorsk Zuvo needs clang 19 or later (g++ 12 miscompiles coroutines). "
                        "Run ./play, or configure with: cmake --preset release")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

add_compile_options(
    -pthread -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-missing-designated-field-initializers
    # Debian 12's own std::stable_sort trips this one.
    -Wno-deprecated-declarations
    # Statics live until the process ends, so no order of destruction can go wrong. What must be flushed or joined
    # is shut down explicitly.
    -fno-c++-static-destructors
    # Stack traces walk frame pointers.
    -fno-omit-frame-pointer
    # Saved amounts must come out the same on every processor.
    -ffp-contract=off
    "SHELL:-Xclang -fno-pch-timestamp")

# mold links quickest. The release names lld instead: it leaves out the functions that nothing calls, folds those whose
# code is the same, and packs the relative relocations in the form that glibc checks for, so the program maps and
# relocates fewer pages as it starts.
find_program(MOLD mold)
if(MOLD AND NOT CMAKE_EXE_LINKER_FLAGS MATCHES "-fuse-ld=")
    add_link_options(-fuse-ld=mold)
endif()

find_program(CCACHE ccache)
if(CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()
