#include "failing_language.h"

#include "preferences/interface_language.h"

QVariantList FailingLanguage::options() const {
    return m_real->options();
}

bool FailingLanguage::choose(int) {
    ++m_chooseCalls;
    emit selectionChanged();
    return false;
}
