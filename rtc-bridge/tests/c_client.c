/* A caller that knows nothing but the C header. */
#include "c_client.h"

#include "zolte_rtc_bridge.h"

#include <string.h>

/* Takes one handle through the whole C interface and records every result in the caller's struct,
   going on even when a step fails. Texts are copied straight after the call that returns them, cut
   to the field's capacity and always terminated, so capacity must be at least 1. */
static void copy_text(char* to, size_t capacity, const char* from) {
    size_t n = from ? strlen(from) : 0;
    if (n >= capacity)
        n = capacity - 1;
    if (n)
        memcpy(to, from, n);
    to[n] = '\0';
}

/* The first "id" of the camera list, its JSON escapes of quote and backslash undone. */
static void first_camera_id(const char* cameras, char* id, size_t capacity) {
    const char* p = strstr(cameras, "\"id\":\"");
    size_t n = 0;
    id[0] = '\0';
    if (!p)
        return;
    /* Skips the six characters of the key and its opening quote; n + 1 leaves room for the
       terminator. */
    for (p += 6; *p && *p != '"' && n + 1 < capacity; ++p) {
        /* Drops the escaping backslash and keeps the character after it. Other escapes are copied
           as they stand. */
        if (*p == '\\' && (p[1] == '\\' || p[1] == '"'))
            ++p;
        id[n++] = *p;
    }
    id[n] = '\0';
}

int zolte_c_client_run(const char* log_folder, struct zolte_c_client_result* out) {
    zolte_rtc_handle handle;
    memset(out, 0, sizeof(*out));
    handle = zolte_rtc_create();
    out->created = handle != NULL;
    if (!handle)
        return 1;
    out->initialize_result = zolte_rtc_initialize(handle, 0x1001u, 0x1002u, log_folder);
    copy_text(out->cameras, sizeof(out->cameras), zolte_rtc_cameras(handle));
    first_camera_id(out->cameras, out->camera_id, sizeof(out->camera_id));
    out->preview_result = zolte_rtc_preview(handle, out->camera_id, 1, 0, 0);
    copy_text(out->last_error_after_preview, sizeof(out->last_error_after_preview),
              zolte_rtc_last_error(handle));
    copy_text(out->snapshot, sizeof(out->snapshot), zolte_rtc_snapshot(handle));
    out->preview_off_result = zolte_rtc_preview(handle, out->camera_id, 0, 0, 0);
    zolte_rtc_destroy(handle);
    return 0;
}
