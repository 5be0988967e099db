import QtQuick

// The sign-in preferences as the page meets them, for tests: `restore` returns `restored`, `setPolicy`
// records its arguments and answers `saves`.
QtObject {
    property var restored: ({})
    property bool saves: true
    property var policyCalls: []

    function restore() {
        return restored
    }

    function setPolicy(rememberAccount, rememberPassword) {
        policyCalls = policyCalls.concat([[rememberAccount, rememberPassword]])
        return saves
    }
}
