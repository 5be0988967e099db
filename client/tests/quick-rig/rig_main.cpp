/*
 * Starts the test program, with QuickRig as its setup object.
 */
#include "quick_rig.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(zolte_qml, QuickRig)
