#pragma once

#include <curl/curl.h>

// libcurl, loaded the first time a heartbeat goes out instead of with the program: it and the fifteen
// libraries it brings are only needed while a live session runs.
struct CurlLibrary {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_reset) easyReset = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
};

// The loaded and initialised library, or null where it cannot be loaded (then every heartbeat is a
// transport failure). Loaded once per process, from any thread.
const CurlLibrary* curlLibrary();
