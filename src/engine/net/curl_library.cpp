/*
 * Opens curl at run time and fills a table with the addresses of its functions. The first
 * `CurlLibrary::Get` runs `load`; once that has succeeded, later calls return the same table.
 */
#include "engine/net/curl_library.h"

#include "engine/core/own_library.h"

namespace Engine {
namespace {

/// The library's name by its interface's version, which has stayed 4 since its first release of that interface.
constexpr const char* LIBRARY_FILE = "libcurl.so.4";

CurlLibrary load() {
    // The addresses found here are used long after this local is gone, so the end of an
    // `OwnLibrary` must not unload the library.
    const OwnLibrary library(LIBRARY_FILE, "The transfer library");
    // The braces set each pointer to null: a function added to the struct needs its own `find`
    // below, or calling it goes through null.
    CurlLibrary curl{};
    library.find(curl.global_init, "curl_global_init");
    library.find(curl.easy_init, "curl_easy_init");
    library.find(curl.easy_cleanup, "curl_easy_cleanup");
    library.find(curl.easy_setopt, "curl_easy_setopt");
    library.find(curl.easy_getinfo, "curl_easy_getinfo");
    library.find(curl.easy_perform, "curl_easy_perform");
    library.find(curl.easy_strerror, "curl_easy_strerror");
    library.find(curl.slist_append, "curl_slist_append");
    library.find(curl.slist_free_all, "curl_slist_free_all");
    library.find(curl.mime_init, "curl_mime_init");
    library.find(curl.mime_free, "curl_mime_free");
    library.find(curl.mime_addpart, "curl_mime_addpart");
    library.find(curl.mime_data, "curl_mime_data");
    library.find(curl.mime_filedata, "curl_mime_filedata");
    library.find(curl.mime_filename, "curl_mime_filename");
    library.find(curl.mime_type, "curl_mime_type");
    library.find(curl.mime_encoder, "curl_mime_encoder");
    library.find(curl.mime_headers, "curl_mime_headers");
    library.find(curl.multi_init, "curl_multi_init");
    library.find(curl.multi_add_handle, "curl_multi_add_handle");
    library.find(curl.multi_remove_handle, "curl_multi_remove_handle");
    library.find(curl.multi_perform, "curl_multi_perform");
    library.find(curl.multi_poll, "curl_multi_poll");
    library.find(curl.multi_info_read, "curl_multi_info_read");
    library.find(curl.multi_strerror, "curl_multi_strerror");
    return curl;
}

}  // namespace

// When several threads make the first call together, one runs `load` and the others wait for it,
// as the language guarantees for a function's static.
const CurlLibrary& CurlLibrary::Get() {
    // A static that throws as it is made is made again on the next call.
    static const CurlLibrary s_library = load();
    return s_library;
}

}  // namespace Engine
