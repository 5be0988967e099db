#ifndef ZOLTE_RTC_BRIDGE_H
#define ZOLTE_RTC_BRIDGE_H

/* C interface of ZolteRtcBridge. One handle owns one RTC engine; call every function of a handle from one
 * thread. Texts are UTF-8; a null text counts as "". Fallible calls return 0 on success and -1 on failure;
 * details of a failure go only to the bridge's error log. The texts returned by zolte_rtc_cameras and
 * zolte_rtc_snapshot belong to the calling thread and stay valid until that thread makes the same call
 * again: copy them. */

#include <stdint.h>

#if defined(_WIN32)
#if defined(ZOLTE_RTC_BRIDGE_BUILD)
#define ZOLTE_RTC_API __declspec(dllexport)
#else
#define ZOLTE_RTC_API __declspec(dllimport)
#endif
#else
#define ZOLTE_RTC_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct zolte_rtc_session* zolte_rtc_handle;

ZOLTE_RTC_API zolte_rtc_handle zolte_rtc_create(void);
ZOLTE_RTC_API void zolte_rtc_destroy(zolte_rtc_handle handle);
ZOLTE_RTC_API const char* zolte_rtc_sdk_version(void);

ZOLTE_RTC_API int zolte_rtc_initialize(zolte_rtc_handle handle, uint64_t local_window, uint64_t remote_window,
                                       const char* log_folder);
ZOLTE_RTC_API const char* zolte_rtc_cameras(zolte_rtc_handle handle);
ZOLTE_RTC_API int zolte_rtc_preview(zolte_rtc_handle handle, const char* camera_id, int enable, int mirror,
                                    int rotation);

ZOLTE_RTC_API int zolte_rtc_start(zolte_rtc_handle handle, const char* app_id, const char* channel_id,
                                  const char* user_id, const char* nonce, const char* token, const char* role,
                                  const char* session, const char* token_type, const char* remote_user_id,
                                  uint64_t timestamp, int width, int height, double frame_rate, int rotation,
                                  int transform);
ZOLTE_RTC_API int zolte_rtc_stop(zolte_rtc_handle handle, int leave_timeout_ms);
ZOLTE_RTC_API int zolte_rtc_has_remote_frame(zolte_rtc_handle handle);
ZOLTE_RTC_API const char* zolte_rtc_snapshot(zolte_rtc_handle handle);

ZOLTE_RTC_API int zolte_rtc_output(zolte_rtc_handle handle, unsigned ai, unsigned virtual_output);
ZOLTE_RTC_API int zolte_rtc_canvas_layout(zolte_rtc_handle handle, int mode, unsigned option_a, double scale,
                                          double offset_x, double offset_y, double crop_left, double crop_top,
                                          double crop_right, double crop_bottom, int rotation,
                                          unsigned option_b);
ZOLTE_RTC_API int zolte_rtc_copy_canvas(zolte_rtc_handle handle, unsigned char* buffer, int buffer_length,
                                        int* width, int* height);

ZOLTE_RTC_API const char* zolte_rtc_last_error(zolte_rtc_handle handle);

#ifdef __cplusplus
}
#endif

#endif
