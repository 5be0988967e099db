#include "controller/app_controller.h"

// ---- Steps of the reference-image flows, empty for now ----

void AppController::chooseReference(int) {}

void AppController::removeReferenceAction(const ActionArgs&) {}

void AppController::referenceAction(const ActionArgs&) {}

void AppController::modeAction(const ActionArgs&) {}
