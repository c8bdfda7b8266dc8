#include "engine/net/curl_library.h"

#include <dlfcn.h>

#include "engine/core/error.h"

namespace Engine {
namespace {

/// The library's name by its interface's version, which has stayed 4 since its first release of that interface.
constexpr const char* LIBRARY_FILE = "libcurl.so.4";

template <class F>
void find(void* handle, F& function, const char* name) {
    function = reinterpret_cast<F>(dlsym(handle, name));
    if (!function) throw Error(fmt::format("The transfer library lacks {}", name));
}

CurlLibrary load() {
    void* const handle = dlopen(LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw Error(fmt::format("The transfer library cannot be loaded: {}", dlerror()));
    // It stays loaded until the program ends, as it did when the program was linked with it.
    CurlLibrary curl{};
    find(handle, curl.global_init, "curl_global_init");
    find(handle, curl.easy_init, "curl_easy_init");
    find(handle, curl.easy_cleanup, "curl_easy_cleanup");
    find(handle, curl.easy_setopt, "curl_easy_setopt");
    find(handle, curl.easy_getinfo, "curl_easy_getinfo");
    find(handle, curl.easy_perform, "curl_easy_perform");
    find(handle, curl.easy_strerror, "curl_easy_strerror");
    find(handle, curl.slist_append, "curl_slist_append");
    find(handle, curl.slist_free_all, "curl_slist_free_all");
    find(handle, curl.mime_init, "curl_mime_init");
    find(handle, curl.mime_free, "curl_mime_free");
    find(handle, curl.mime_addpart, "curl_mime_addpart");
    find(handle, curl.mime_data, "curl_mime_data");
    find(handle, curl.mime_filedata, "curl_mime_filedata");
    find(handle, curl.mime_filename, "curl_mime_filename");
    find(handle, curl.mime_type, "curl_mime_type");
    find(handle, curl.mime_encoder, "curl_mime_encoder");
    find(handle, curl.mime_headers, "curl_mime_headers");
    find(handle, curl.multi_init, "curl_multi_init");
    find(handle, curl.multi_add_handle, "curl_multi_add_handle");
    find(handle, curl.multi_remove_handle, "curl_multi_remove_handle");
    find(handle, curl.multi_perform, "curl_multi_perform");
    find(handle, curl.multi_poll, "curl_multi_poll");
    find(handle, curl.multi_info_read, "curl_multi_info_read");
    find(handle, curl.multi_strerror, "curl_multi_strerror");
    return curl;
}

}  // namespace

const CurlLibrary& CurlLibrary::Get() {
    // A static that throws as it is made is made again on the next call.
    static const CurlLibrary s_library = load();
    return s_library;
}

}  // namespace Engine
