pragma Singleton
import QtQuick

// The theme of the whole interface and the bookkeeping of its popups. Nothing here is stored: every run
// starts light, with no popup open.
QtObject {
    // Popups that count themselves as an open overlay (choice lists, the update prompt, history popups).
    property int overlayCount: 0
    // The one choice list that is open, or null.
    property QtObject activeChoicePopup: null
    property bool dark: false

    // The client's start-up prepares the same family (startup/parallel_warm_up.cpp): keep the two alike.
    readonly property string fontFamily: {
        const code = typeof interfaceLanguage !== "undefined" && interfaceLanguage
                ? String(interfaceLanguage.activeCode) : ""
        if (code === "ja")
            return "Yu Gothic UI"
        if (code === "ko")
            return "Malgun Gothic"
        if (code === "zh-Hans" || code === "zh-Hant")
            return "Microsoft YaHei UI"
        return "Segoe UI"
    }
    readonly property string numberFontFamily: Qt.platform.os === "windows" ? "Segoe UI" : fontFamily

    readonly property int pageSize: 24
    readonly property int titleSize: 20
    readonly property int sectionSize: 16
    readonly property int bodySize: 14
    readonly property int labelSize: 13
    readonly property int captionSize: 12
    readonly property int microSize: 11

    // How far a focus ring's outer edge lies out of the control it rings: a gap of 2 pixels and its line
    // of 2. A view that clips leaves this much room round its controls, and nothing else lies within it.
    readonly property int focusLine: 2
    readonly property int focusReach: 2 + focusLine

    readonly property color background: dark ? "#111B2B" : "#F4F7FC"
    readonly property color surface: dark ? "#17243A" : "#FBFDFF"
    readonly property color raised: dark ? "#1D2C43" : "#EDF3FC"
    readonly property color border: dark ? "#34465F" : "#DCE5F3"
    readonly property color text: dark ? "#F3F2F7" : "#28364D"
    readonly property color secondary: dark ? "#B6B3C4" : "#6D7A90"
    readonly property color brand: dark ? "#8CACFF" : "#356BFA"
    readonly property color soft: dark ? "#253657" : "#EAF0FF"
    readonly property color sidebar: dark ? "#17243A" : "#EAF1FF"
    readonly property color navSelected: dark ? "#253657" : "#DBE7FF"
    readonly property color balanceSurface: dark ? "#1D2C43" : "#EAF0F7"
    readonly property color selectedSurface: dark ? "#253657" : "#EDF3FF"
    // QML reads "onBrand: ..." beside a property `brand` as a handler, not as a value: an alias instead.
    readonly property alias onBrand: onBrandValue.value
    readonly property color success: dark ? "#85CFA6" : "#26734E"
    readonly property color warning: dark ? "#E6BC73" : "#986214"
    readonly property color danger: dark ? "#F18D9D" : "#B33D51"

    readonly property QtObject derivedValues: QtObject {
        id: onBrandValue
        property color value: dark ? "#191326" : "#FBFDFF"
    }

    // The record is cleared before the popup closes, so the popup's own release finds nothing to forget.
    function closeChoiceMenus() {
        const open = activeChoicePopup
        activeChoicePopup = null
        if (open !== null)
            open.close()
    }

    function claimChoiceMenu(popup) {
        if (popup !== activeChoicePopup)
            closeChoiceMenus()
        activeChoicePopup = popup
    }

    function releaseChoiceMenu(popup) {
        if (popup === activeChoicePopup)
            activeChoicePopup = null
    }
}
