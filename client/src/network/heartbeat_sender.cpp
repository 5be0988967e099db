/*
 * Sends one heartbeat as a blocking HTTP/3 POST through libcurl and reports an HTTP status, a
 * refused peer or, by leaving the result's kind as it began, a transport failure. A call takes its
 * thread's handle for the route, resets it, sets the options afresh, makes up to three tries and
 * then detaches the handle from local data. Handles stay with their thread, so calls on different
 * threads never use the same one.
 */
#include "network/heartbeat_sender.h"

#include "network/curl_library.h"
#include "network/key_pins.h"
#include "network/tls_trust.h"
#include "zolte/build_settings.h"

#include <memory>

namespace {

// Two handles per pool thread, one a route, living as long as the thread.
struct ThreadHandles {
    // Kept for the destructor, which runs at thread exit and needs the library's cleanup function.
    const CurlLibrary* curl = nullptr;
    CURL* route1 = nullptr;
    CURL* route2 = nullptr;
    ~ThreadHandles() {
        if (route1)
            curl->easyCleanup(route1);
        if (route2)
            curl->easyCleanup(route2);
    }
};

// The first call on a thread creates both handles, whichever route it asks for. One that could not
// be created stays null and is tried again on the next call.
CURL* handleFor(const CurlLibrary& curl, int route) {
    thread_local ThreadHandles handles;
    handles.curl = &curl;
    if (!handles.route1)
        handles.route1 = curl.easyInit();
    if (!handles.route2)
        handles.route2 = curl.easyInit();
    return route == 2 ? handles.route2 : handles.route1;
}

const QByteArray& pinsFor(int route) {
    static const QByteArray route1 = curlPinList();
    static const QByteArray route2 = QByteArray(zolte::build::heartbeatPin);
    return route == 2 ? route2 : route1;
}

// Covers failures of the connection or the transfer. CURLE_OK and a refused certificate or pin
// fall to the default, which ends the caller's loop.
bool worthAnotherTry(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_HTTP3:
    case CURLE_QUIC_CONNECT_ERROR:
        return true;
    default:
        return false;
    }
}

using HeaderList = std::unique_ptr<curl_slist, decltype(CurlLibrary::slistFreeAll)>;

} // namespace

QByteArray heartbeatUrl(int route) {
    const QByteArray host =
        route == 2 ? QByteArray(zolte::build::heartbeatHost) : QByteArray(zolte::build::apiHost);
    return "https://" + host + "/next/api/account/live/heartbeat";
}

std::size_t curlWriteBody(char* data, std::size_t size, std::size_t count, void* body) {
    auto* target = static_cast<QByteArray*>(body);
    // Returning less than was offered makes libcurl abort the transfer with a write error, which
    // is not retried. With 10 bytes of room left, a block of 10 is taken and one of 11 ends the
    // transfer.
    if (size != 1 || count > static_cast<std::size_t>(HeartbeatSender::maxBodySize - target->size()))
        return 0;
    target->append(data, static_cast<qsizetype>(count));
    return count;
}

HeartbeatResult HeartbeatSender::operator()(const QByteArray& body, const QList<QByteArray>& headerLines,
                                            int route) const {
    HeartbeatResult result;
    const CurlLibrary* curl = curlLibrary();
    if (!curl)
        return result;
    CURL* handle = handleFor(*curl, route);
    if (!handle)
        return result;
    // Clears the options of the previous call but keeps the handle's open connections, so a later
    // heartbeat can reuse one.
    curl->easyReset(handle);

    HeaderList headers(nullptr, curl->slistFreeAll);
    for (const QByteArray& line : headerLines) {
        curl_slist* extended = curl->slistAppend(headers.get(), line.constData());
        if (!extended)
            return result;
        // Appending to a list that is not empty returns the same head, so a reset without the
        // release would free the list just extended. On failure above, the old list is still owned
        // and gets freed.
        headers.release();
        headers.reset(extended);
    }

    const QByteArray url = heartbeatUrl(route);
    const QByteArray extraCa = extraTrustedCaPem();
    curl_blob caBlob{const_cast<char*>(extraCa.constData()), static_cast<std::size_t>(extraCa.size()),
                     CURL_BLOB_COPY};
    // The chain stops at the first option libcurl refuses, so no heartbeat goes out without its
    // pin or over an older HTTP version. libcurl copies the URL, the pins and the CA blob, but not
    // the header list or the body, which must stay alive until the last try ends. The explicit
    // size keeps it from measuring the body as a C string.
    const bool configured =
        curl->easySetopt(handle, CURLOPT_URL, url.constData()) == CURLE_OK &&
        curl->easySetopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_3ONLY)) ==
            CURLE_OK &&
        curl->easySetopt(handle, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA)) == CURLE_OK &&
        (extraCa.isEmpty() || curl->easySetopt(handle, CURLOPT_CAINFO_BLOB, &caBlob) == CURLE_OK) &&
        curl->easySetopt(handle, CURLOPT_PINNEDPUBLICKEY, pinsFor(route).constData()) == CURLE_OK &&
        curl->easySetopt(handle, CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK &&
        curl->easySetopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size())) ==
            CURLE_OK &&
        curl->easySetopt(handle, CURLOPT_POSTFIELDS, body.constData()) == CURLE_OK &&
        curl->easySetopt(handle, CURLOPT_TIMEOUT_MS, 3000L) == CURLE_OK &&
        curl->easySetopt(handle, CURLOPT_WRITEFUNCTION, &curlWriteBody) == CURLE_OK &&
        curl->easySetopt(handle, CURLOPT_WRITEDATA, &result.body) == CURLE_OK;
    if (!configured)
        return result;

    CURLcode code = CURLE_OK;
    // The time limit holds for one try, so three time-outs block the thread for about 9 seconds. A
    // try that timed out may still have reached the service, which can then see the same heartbeat
    // twice.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Drops what a broken try had already received, so the next answer is not appended to it.
        result.body.clear();
        code = curl->easyPerform(handle);
        if (!worthAnotherTry(code))
            break;
    }
    if (code == CURLE_OK) {
        // A 500 lands here too: any completed exchange counts as an HTTP status, and judging it is
        // left to the caller.
        long status = 0;
        curl->easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        result.kind = HeartbeatResult::HttpStatus;
        result.status = static_cast<int>(status);
    } else if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_PINNEDPUBKEYNOTMATCH) {
        result.kind = HeartbeatResult::PeerRejected;
    }
    // The handle outlives this call: it must not keep pointers into this call's buffers.
    curl->easySetopt(handle, CURLOPT_HTTPHEADER, nullptr);
    curl->easySetopt(handle, CURLOPT_WRITEDATA, nullptr);
    return result;
}
