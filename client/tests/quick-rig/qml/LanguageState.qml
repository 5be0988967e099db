import QtQml

// The interface language `started` as the title bar shows it in another state: following the system
// (`selectedIndex` 0) or with another choice stored for the next start (`pendingRestart`). Replace the
// context property `interfaceLanguage` with it (rig.setRootContextProperty) and give the old one back.
QtObject {
    required property var started
    property int selectedIndex: 0
    property bool pendingRestart: false
    readonly property var options: started.options
    readonly property string activeName: started.activeName
    readonly property string activeCode: started.activeCode
    readonly property string localeName: started.localeName

    function choose(index) {
        return true
    }
}
