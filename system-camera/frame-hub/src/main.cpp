/*
 * Hands the command line to FrameHubMain and returns its exit code.
 */
#include "zolte/frame_hub.h"

int main(int argc, char** argv) {
    return zolte::FrameHubMain(argc, argv);
}
