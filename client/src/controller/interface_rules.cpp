/*
 * Supplies small interface rules for money text, passwords, rotation labels and request keys, as
 * functions that keep no state between calls.
 */
#include "controller/interface_rules.h"

#include "ui_text.h"

#include <QRegularExpression>
#include <QUuid>
#include <array>
#include <cstdlib>

namespace rules {

namespace {

constexpr int kPasswordFloor = 8;

// The output of one rotation: the bridge picks 16:9 unless the picture is within 8 % of 4:3.
QString outputLabel(qint64 shownWidth, qint64 shownHeight) {
    const qint64 shortSide = qMin(shownWidth, shownHeight);
    const qint64 longSide = qMax(shownWidth, shownHeight);
    // Whole-number form of |3 * long - 4 * short| <= 8 % of the short side. With a short side of
    // 1080, long sides from 1412 to 1468 count as 4:3; 1920 gives 144000 against 8640 and so 16:9.
    const bool fourThree = 100 * std::llabs(3 * longSide - 4 * shortSide) <= 8 * shortSide;
    const bool landscape = shownWidth >= shownHeight;
    const QString aspect = fourThree ? (landscape ? QStringLiteral("4:3") : QStringLiteral("3:4"))
                                     : (landscape ? QStringLiteral("16:9") : QStringLiteral("9:16"));
    return (landscape ? uiText(QT_TRANSLATE_NOOP("ZolteUI", "横屏"))
                      : uiText(QT_TRANSLATE_NOOP("ZolteUI", "竖屏"))) +
           QLatin1Char(' ') + aspect;
}

} // namespace

QString money(double minor) {
    return QString::number(minor / 100.0, 'f', 2);
}

int minimumPasswordLength(const QVariantMap& policy) {
    const QVariant minimum = policy.value(QStringLiteral("minimumPasswordLength"));
    // The policy can raise the floor but not lower it: 12 gives 12, while 6 or an unreadable value
    // gives 8.
    return qMax(kPasswordFloor, minimum.isValid() ? minimum.toInt() : kPasswordFloor);
}

bool passwordAllowed(const QString& password, const QVariantMap& policy) {
    static const QRegularExpression upper(QStringLiteral("\\p{Lu}"));
    static const QRegularExpression lower(QStringLiteral("\\p{Ll}"));
    static const QRegularExpression number(QStringLiteral("\\p{N}"));
    // QString::size() would count a character outside the basic plane, such as an emoji, as two.
    const qsizetype length = password.toUcs4().size();
    // No upper bound: a long password is the service's to judge, and the refusal here speaks only of
    // the minimum.
    return length >= minimumPasswordLength(policy) && password.contains(upper) && password.contains(lower) &&
           password.contains(number);
}

QStringList rotationLabels(int width, int height) {
    const std::array<QString, 4> base = {
        uiText(QT_TRANSLATE_NOOP("ZolteUI", "原方向")), uiText(QT_TRANSLATE_NOOP("ZolteUI", "右转")),
        uiText(QT_TRANSLATE_NOOP("ZolteUI", "倒转")), uiText(QT_TRANSLATE_NOOP("ZolteUI", "左转"))};
    QStringList labels;
    for (int k = 0; k < 4; ++k) {
        // Without a known size there is no aspect to name, so the label is the turn alone.
        if (width < 1 || height < 1) {
            labels.append(base[k]);
            continue;
        }
        // Odd steps are quarter turns, which swap the sides: 1920 x 1080 at k = 1 is judged as
        // 1080 x 1920 and becomes portrait 9:16.
        const bool turned = k % 2 == 1;
        labels.append(outputLabel(turned ? height : width, turned ? width : height) + QStringLiteral(" · ") +
                      base[k]);
    }
    return labels;
}

QString newRequestKey() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace rules
