#pragma once
// libcurl, loaded when the first mail is sent. Most stations mail nothing, and the
// library (with the TLS, LDAP, SSH and HTTP/2 libraries it brings in) would
// otherwise be loaded before the first window of every start.

#include <QString>

// The calls go through the pointers below, not the library's type-checking macros.
#ifndef CURL_DISABLE_TYPECHECK
#define CURL_DISABLE_TYPECHECK
#endif
#include <curl/curl.h>

#include "core/vykLoadedLibrary.h"

// The libcurl functions the mail service calls.
#define VYK_CURL_FUNCTIONS(F)                                                                                          \
    F(curl_global_init) F(curl_easy_init) F(curl_easy_cleanup) F(curl_easy_reset) F(curl_easy_setopt)                  \
    F(curl_easy_perform) F(curl_easy_getinfo) F(curl_easy_strerror) F(curl_slist_append) F(curl_slist_free_all)

struct TCurlApi
{
    VYK_CURL_FUNCTIONS(VYK_LOADED_FUNCTION_MEMBER)
};

// The loaded functions, the library initialised once (curl_global_init), or nullptr
// when it cannot be loaded or initialised (why says which). Safe from any thread.
const TCurlApi *CurlApi(QString *why = nullptr);
