/*
 * Counts each `choose` call, signals the new count and reports failure.
 */
#include "failing_language.h"

bool FailingLanguage::choose(int) {
    ++m_chooseCalls;
    emit chooseCallsChanged();
    return false;
}
