/*
 * Stand-alone versions of the rules the interface asks its controller for: the known action names,
 * price text, password acceptance and rotation labels. The functions keep no state between calls
 * except constants built on first use, so they can be called in any order.
 */
#include "controller_rules.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>

namespace rig {

const QStringList& dispatcherActionNames() {
    // In the order of the dispatcher's chain.
    static const QStringList names =
        QStringLiteral(
            "apiRoute registrationEmailChanged sendRegistrationCode paymentPolicy googleLogin "
            "googleCancel googleReopen googleAcceptTerms clearAuthFeedback authModeChanged website legal "
            "login register recover resetPassword preview refresh currency selectPackage channel "
            "purchaseAgreement purchase checkout continueOrder openCashier copyCashier cancelOrder "
            "retryRecharge queryOrder history cancelQuery pendingOrders repeatPurchase feedbackList "
            "feedbackDetail submitFeedback appendFeedback refreshExperience support copyContact "
            "openContact openNotice notices dismissNotice readNotice closeModal accountTool "
            "changePassword logout openCameraPrivacy camera removeReference reference mode startLive "
            "stopLive output updatePromptShown dismissUpdatePrompt checkUpdate downloadUpdate "
            "cancelUpdate installUpdate diagnostics ")
            .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return names;
}

QString money(double minor) {
    return QString::number(minor / 100.0, 'f', 2);
}

bool passwordAllowed(const QString& password, const QVariant& minimumLength) {
    // The policy can raise the minimum but not lower it: 6 gives 8, and 12 stays 12. A value that
    // is not a number converts to 0 and so gives 8.
    const int minimum = std::max(8, minimumLength.isValid() ? minimumLength.toInt() : 8);
    // Counts code points, so an emoji adds one to the length rather than two.
    const auto length = password.toUcs4().size();
    static const QRegularExpression upper(QStringLiteral("\\p{Lu}"));
    static const QRegularExpression lower(QStringLiteral("\\p{Ll}"));
    // Matches any Unicode number character, not just 0 to 9.
    static const QRegularExpression digit(QStringLiteral("\\p{N}"));
    return length >= minimum && length <= 128 && password.contains(upper) && password.contains(lower) &&
           password.contains(digit);
}

QStringList rotationLabels(int width, int height) {
    // Not static, so each call looks the words up in the translation installed at that time.
    const QStringList turns{
        QCoreApplication::translate("ZolteUI", "原方向"), QCoreApplication::translate("ZolteUI", "右转"),
        QCoreApplication::translate("ZolteUI", "倒转"), QCoreApplication::translate("ZolteUI", "左转")};
    if (width < 1 || height < 1)
        return turns;
    QStringList labels;
    for (int k = 0; k < 4; ++k) {
        // An odd number of quarter turns swaps the sides: 1280 x 720 at k = 1 becomes 720 x 1280
        // and is labelled portrait 9:16.
        const int w = k % 2 == 0 ? width : height;
        const int h = k % 2 == 0 ? height : width;
        const int shortSide = std::min(w, h);
        const int longSide = std::max(w, h);
        // True when the ratio is more than 2% away from 4:3, in integers to avoid rounding. For
        // 652 x 480, 100 * 36 = 3600 is within 8 * 480 = 3840, so it counts as 4:3; for 660 x 480,
        // 6000 is not. Every other shape is labelled 16:9 or 9:16, and a square counts as
        // landscape.
        const bool wide = 100 * std::abs(3 * longSide - 4 * shortSide) > 8 * shortSide;
        const bool portrait = h > w;
        const QString word = portrait ? QCoreApplication::translate("ZolteUI", "竖屏")
                                      : QCoreApplication::translate("ZolteUI", "横屏");
        const QString aspect = wide ? (portrait ? QStringLiteral("9:16") : QStringLiteral("16:9"))
                                    : (portrait ? QStringLiteral("3:4") : QStringLiteral("4:3"));
        labels.append(word + QLatin1Char(' ') + aspect + QStringLiteral(" · ") + turns[k]);
    }
    return labels;
}

} // namespace rig
