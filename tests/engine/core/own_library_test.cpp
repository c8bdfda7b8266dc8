/*
 * Finds and calls a function of the C library through OwnLibrary, then checks that a missing
 * function and a missing file both throw an Error that begins with the name given for the library.
 */
#include "engine/core/own_library.h"

#include <gtest/gtest.h>

#include "engine/core/error.h"

using Engine::Error;
using Engine::OwnLibrary;

TEST(OwnLibrary, FindsAFunctionAndNamesTheLibraryWhereAFileOrAFunctionIsMissing) {
    const OwnLibrary c("libc.so.6", "The C library");
    std::size_t (*length)(const char*) = nullptr;
    c.find(length, "strlen");
    ASSERT_TRUE(length);
    EXPECT_EQ(length("teapot"), 6u);

    void (*missing)() = nullptr;
    try {
        c.find(missing, "no_function_of_this_name");
        // Reached if find returns without throwing.
        FAIL() << "a missing function is reported";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "The C library lacks no_function_of_this_name");
    }

    try {
        // Loading happens in the constructor, so the object never comes to exist.
        const OwnLibrary none("libno-such-library.so.0", "The missing library");
        FAIL() << "a missing file is reported";
    } catch (const Error& error) {
        EXPECT_TRUE(std::string_view(error.what()).starts_with("The missing library cannot be loaded: "))
            << error.what();
    }
}
