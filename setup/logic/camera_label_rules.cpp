#include "logic/camera_label_rules.h"

#include "logic/ascii.h"

namespace zolte::setup {

CameraLabelChange decideCameraLabelChange(const CameraLabelState& state, bool restore) {
    if (restore) {
        // Only the camera that was relabelled, still served from the same file, gets its name back.
        const bool ours = state.label == kLegacyCameraLabel && !state.savedLabel.empty() &&
                          !state.savedPath.empty() &&
                          asciiEqualsIgnoringCase(state.savedPath, state.legacyServerPath);
        return ours ? CameraLabelChange::Restore : CameraLabelChange::None;
    }
    const bool relabel =
        state.label == kPlainCameraLabel && !state.legacyServerPath.empty() && state.savedLabel.empty();
    return relabel ? CameraLabelChange::Relabel : CameraLabelChange::None;
}

} // namespace zolte::setup
