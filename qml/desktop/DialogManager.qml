import QtQuick 2.15
import "../Common/Colors.js" as Colors

// Hosts the full-window dialogs over the pages and hands them the game controller's
// presses. Each dialog's work mode is pushed here when its flag rises and popped here when
// it falls, once each, whoever closes it: the queue sets every flag again on each change,
// and only a real change counts.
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

    component DialogMode: QtObject {
        property bool shown: false
        property bool routeController: false
        onShownChanged: shown ? host._opened(routeController) : host._closed(routeController)
    }

    DialogMode { shown: cppUIModel.initialSettingsDlgVisible }
    DialogMode { shown: updModel.updateVisible }
    DialogMode { shown: cppUIModel.tutorialVisible }
    DialogMode { shown: changelogModel.CL_Visible }
    DialogMode { shown: cppUIModel.freeTimeVisible }
    DialogMode { shown: queueModel.gameQueueVisible }
    DialogMode { shown: cppUIModel.consentMsgVisible }
    DialogMode { shown: customDialog.shown; routeController: true }
    DialogMode { shown: cppUIModel.timeoutVisible; routeController: true }
    DialogMode { shown: cppUIModel.priorityVisible; routeController: true }
    DialogMode { shown: cppUIModel.exit_Visible; routeController: true }
    DialogMode { shown: cppUIModel.overlayVisible }

    Connections {
        target: cppNavManager
        function onNavigationAction(button, state) {
            if (!state)
                return
            if (customDialog.shown)
                customDialog.controllerPress(button)
            else if (freeTime.visible && button === 0)
                remainingHours.accept()
        }
    }

    // The free-time notice over the dimmed window.
    Rectangle {
        id: freeTime
        objectName: "freeTimeDialog"
        anchors.fill: parent
        color: Colors.colorBlack50
        visible: cppUIModel.freeTimeVisible

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }
        RemainingHours {
            id: remainingHours
            anchors.centerIn: parent
        }
    }

    // The game queue: the place in line, the machine found, the ends of the wait.
    GameQueue {
        anchors.fill: parent
    }

    CustomDialog {
        id: customDialog
        anchors.fill: parent
    }
    Changelog {
        anchors.fill: parent
    }
}
