#include "network/curl_library.h"

#include <QLibrary>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(curlLog, "zolte.network")

template <class Function> bool resolve(QLibrary& library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

const CurlLibrary* load() {
#ifdef Q_OS_WIN
    static QLibrary library(QStringLiteral("libcurl"));
#else
    static QLibrary library(QStringLiteral("curl"), 4);
#endif
    static CurlLibrary curl;
    const bool complete = library.load() && resolve(library, "curl_global_init", curl.globalInit) &&
                          resolve(library, "curl_easy_init", curl.easyInit) &&
                          resolve(library, "curl_easy_cleanup", curl.easyCleanup) &&
                          resolve(library, "curl_easy_reset", curl.easyReset) &&
                          resolve(library, "curl_easy_setopt", curl.easySetopt) &&
                          resolve(library, "curl_easy_perform", curl.easyPerform) &&
                          resolve(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                          resolve(library, "curl_slist_append", curl.slistAppend) &&
                          resolve(library, "curl_slist_free_all", curl.slistFreeAll);
    if (!complete) {
        qCWarning(curlLog) << "heartbeat transport unusable:" << library.errorString();
        return nullptr;
    }
    if (curl.globalInit(CURL_GLOBAL_ALL) != CURLE_OK) {
        qCWarning(curlLog) << "heartbeat transport failed to initialise";
        return nullptr;
    }
    return &curl;
}

} // namespace

const CurlLibrary* curlLibrary() {
    // A function-local static: loaded once, by whichever thread sends first.
    static const CurlLibrary* const loaded = load();
    return loaded;
}
