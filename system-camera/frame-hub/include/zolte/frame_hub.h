#pragma once

// ZolteFrameHub: copies the shared frame region into the orientation's frame file 30 times a second,
// black until the client says "live". It prints nothing; the exit code is its only answer.

namespace zolte {

enum FrameHubExit : int {
    kFrameHubNormalEnd = 0,
    kFrameHubNotStarted = 1, // the command reader could not start, or no memory for the frame buffers
    kFrameHubUsage = 2,
    kFrameHubNoParentOrPath = 3, // parent not openable, no security descriptor, no frame file path
    kFrameHubFileFailed = 4,     // frame file not opened or secured, file mapping not created
    kFrameHubViewFailed = 5,
    kFrameHubKeyFailed = 6,
};

// argv is read as narrow characters: <keyword> ai [lifetime [port [parent id]]].
int FrameHubMain(int argc, char** argv);

} // namespace zolte
