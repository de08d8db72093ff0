import QtQuick 2.15
import QtQuick.Window 2.15
import "../Common/Colors.js" as Colors
import "Streaming" as Streaming

// Hosts the full-window dialogs over the pages and hands them the game controller's
// presses. Each dialog's work mode is pushed here when its flag rises and popped here when
// it falls, once each, whoever closes it: the queue sets every flag again on each change,
// and only a real change counts.
Item {
    id: host
    objectName: "dialogManager"

    property int titleBarHeight: 0
    readonly property bool streaming: streamModel.streamStarted
    // The dialogs that wait for the splash and the page spinner.
    readonly property bool ready: gHelper.splashShown && theUser.pageSpinnerVisible === 0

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

    // The controller's presses go to the first visible dialog of this order only.
    Connections {
        target: cppNavManager
        function onNavigationAction(button, state) {
            if (!state)
                return
            if (firstRun.shown)
                firstRun.controllerPress(button)
            else if (needUpdate.visible)
                needUpdate.controllerPress(button)
            else if (tutorial.shown && button === 0)
                tutorial.getNav().activate()
            else if (tutorial.shown && button === 1)
                tutorial.getNav().bBtnClicked()
            else if (changelog.visible && (button === 0 || button === 1))
                gHelper.closeChangelog()
            else if (freeTime.visible && (button === 0 || button === 1))
                remainingHours.accept()
            else if (gameQueue.shown)
                gameQueue.controllerPress(button)
            else if (crashReportsRestart.visible)
                crashReportsRestart.controllerPress(button)
            else if (customDialog.shown)
                customDialog.controllerPress(button)
            else if (unstableNotice.visible && (button === 0 || button === 1))
                return // the notice takes them and nothing happens
            else if (timeoutDialog.visible)
                timeoutDialog.controllerPress(button)
            else if (priorityDialog.visible)
                priorityDialog.controllerPress(button)
        }
        function onNavigationMove(direction) {
            if (tutorial.shown)
                tutorial.getNav().moveNavigation(direction)
        }
    }

    // The update offer, the channel switch or the word that the app is up to date.
    NeedUpdate {
        id: needUpdate
        anchors.fill: parent
        visible: updModel.updateVisible && host.ready
    }

    // The first-run questions and the tutorial.
    FirstRunDialog {
        id: firstRun
        anchors.fill: parent
    }
    Tutor {
        id: tutorial
        anchors.fill: parent
        onShownChanged: if (shown) navReload()
    }

    // The free-time notice over the dimmed window.
    Rectangle {
        id: freeTime
        objectName: "freeTimeDialog"
        anchors.fill: parent
        color: Colors.colorBlack50
        visible: cppUIModel.freeTimeVisible && host.ready

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }
        RemainingHours {
            id: remainingHours
            anchors.centerIn: parent
            // A click anywhere on the panel is the acknowledgement too.
            MouseArea {
                anchors.fill: parent
                z: -1
                onClicked: remainingHours.accept()
            }
        }
    }

    // The crash-report choice takes effect after a relaunch.
    CrashReportsRestart {
        id: crashReportsRestart
        anchors.fill: parent
        visible: cppUIModel.consentMsgVisible
    }

    // The in-stream dialogs; the unstable-connection notice stays beside the overlay's panel.
    Item {
        id: inStream
        anchors.fill: parent
        Streaming.UnstableConnectionDialog {
            id: unstableNotice
            anchors.right: parent.right
            anchors.rightMargin: cppUIModel.overlayVisible ? 355 : 20
            y: host.Window.window && host.Window.window.visibility === Window.FullScreen ? 20 : 47
        }
        Streaming.TimeoutDialog {
            id: timeoutDialog
            anchors.fill: parent
        }
        Streaming.PriorityDialog {
            id: priorityDialog
            anchors.fill: parent
            onVisibleChanged: if (visible) navigationReload()
        }
        Streaming.ExitDialog {
            anchors.fill: parent
        }
    }

    // The game queue: the place in line, the machine found, the ends of the wait.
    GameQueue {
        id: gameQueue
        anchors.fill: parent
    }

    CustomDialog {
        id: customDialog
        anchors.fill: parent
    }
    Changelog {
        id: changelog
        anchors.fill: parent
        visible: shown && theUser.pageSpinnerVisible === 0
    }
}
