/*
 * Pins down how URIs are parsed, normalised and refused, and how text is percent-encoded and
 * decoded.
 */
#include "engine/net/uri.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Uri, ParsesToNormalForm) {
    // Default ports and dot segments go, and hosts are lowercased. A valid escape such as `%41`
    // stays as written, while a lone `%` becomes `%25`.
    const std::pair<const char*, const char*> cases[] = {
        {"HTTP://Host.Example:80", "http://host.example/"},
        {" qvs://host:8443/a/./b/../c/.. ", "qvs://host:8443/a/"},
        {"http://host/../a b?&b=x y&c=%41%#ü", "http://host/a%20b?&b=x%20y&c=%41%25#%C3%BC"},
        {"http://host/a\r\nb?", "http://host/a%0D%0Ab?"},
        {"https://me@there@[::1]:444/", "https://me%40there@[::1]:444/"},
        {"mem://Name", "mem://name/"},
        {"mailto:me@host?subject=hi", "mailto:me@host?subject=hi"}};
    for (const auto& [text, normal] : cases) EXPECT_EQ(Uri::parse(text).value().to_string(), normal);
    EXPECT_EQ(Uri::parse("qv://me@host:81/path")->Authority(), "host:81");
}

TEST(Uri, RefusesWhatIsNotAbsoluteOrWellFormed) {
    // Port 65536 is one above the highest.
    for (const char* text : {"", ":", "host/path", "/a:b", "1a://b", "http://", "http:host", "http://a b/",
                             "http://host:65536/", "http://host:-1/", "http://[::1/", "http://a\\b/"}) {
        EXPECT_FALSE(Uri::parse(text)) << text;
    }
}

TEST(Uri, PercentEncodes) {
    // Encoding covers `/` too. Decoding leaves `+` and broken escapes as they are.
    EXPECT_EQ(percent_encode("a b&ü/~"), "a%20b%26%C3%BC%2F~");
    EXPECT_EQ(percent_decode("a%20b+%c3%bc%zz%4"), "a b+ü%zz%4");
}
