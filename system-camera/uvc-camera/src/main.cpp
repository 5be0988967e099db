/*
 * Passes the command line on and returns the server's exit code.
 */
#include "zolte/uvc_camera_server.h"

int main(int argc, char** argv) {
    return zolte::UvcCameraServerMain(argc, argv);
}
