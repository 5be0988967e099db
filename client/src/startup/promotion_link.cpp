/*
 * Tests the whole text against one case-sensitive pattern, compiled on first use and then reused.
 */
#include "startup/promotion_link.h"

#include <QRegularExpression>

namespace startup {

bool isPromotionLink(const QString& text) {
    static const QRegularExpression link(QStringLiteral("\\Azolte://promotion/[a-f0-9]{64}\\z"));
    return link.match(text).hasMatch();
}

} // namespace startup
