#include "network/curl_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(curlLog, "zolte.network")

template <class Function> bool resolve(QLibrary& library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

// The libcurl the build compiled against. On Windows the DLL shipped beside the program: a bare name
// would also be looked for in the current folder and along PATH. Elsewhere the system's library by the
// SONAME the build found.
QString libraryFile() {
#ifdef Q_OS_WIN
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(ZOLTE_CURL_LIBRARY_FILE));
#else
    return QStringLiteral(ZOLTE_CURL_LIBRARY_FILE);
#endif
}

const CurlLibrary* load() {
    static QLibrary library(libraryFile());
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
