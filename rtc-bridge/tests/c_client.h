#ifndef ZOLTE_C_CLIENT_H
#define ZOLTE_C_CLIENT_H

#ifdef __cplusplus
extern "C" {
#endif

/* What a plain C caller of the bridge saw on its way through create, initialize, camera list, preview,
 * snapshot and destroy. */
struct zolte_c_client_result {
    int created;
    int initialize_result;
    int preview_result;
    int preview_off_result;
    char last_error_after_preview[64];
    char cameras[8192];
    char camera_id[512];
    char snapshot[16384];
};

/* 0 when every step ran; the steps' own results are in `out`. */
int zolte_c_client_run(const char* log_folder, struct zolte_c_client_result* out);

#ifdef __cplusplus
}
#endif

#endif
