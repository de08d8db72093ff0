import QtQuick 2.15

// Hosts the full-window dialogs over the pages and hands them the game controller's
// presses. Each dialog's work mode is pushed here when it shows and popped here when it
// hides, once each, whoever closes it.
Item {
    id: host
    objectName: "dialogManager"

    property int titleBarHeight: 0
    readonly property bool streaming: streamModel.streamStarted

    // A dialog that waits for the user during a stream takes the controller from the remote machine.
    function _opened(routeController) {
        gHelper.pushGlobalMode()
        if (routeController && streaming)
            gHelper.setNavigationControllerMode()
    }
    function _closed(routeController) {
        gHelper.popWorkMode()
        if (routeController && streaming)
            gHelper.setServerControllerMode()
    }

    Connections {
        target: cppNavManager
        function onNavigationAction(button, state) {
            if (!state)
                return
            if (customDialog.shown)
                customDialog.controllerPress(button)
        }
    }

    CustomDialog {
        id: customDialog
        anchors.fill: parent
        onShownChanged: shown ? host._opened(true) : host._closed(true)
    }
    Changelog {
        id: changelog
        anchors.fill: parent
        onShownChanged: shown ? host._opened(false) : host._closed(false)
    }
}
