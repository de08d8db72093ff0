import QtQuick 2.15
import GTexts 1.0
import VtrlQml 1.0 as VtrlQml
import "../Common" as Common
import "../Common/Buttons" as Buttons
import "../Common/Colors.js" as Colors

// The game queue's dialog: the place in line, the machine found with its countdown, and the
// ends of the wait. The queue controller sets exactly one state of the queue model.
Rectangle {
    id: dialog
    objectName: "gameQueue"

    readonly property bool shown: queueModel.gameQueueVisible && theUser.pageSpinnerVisible === 0
    readonly property bool looking: queueModel.looking
    readonly property bool machineFound: queueModel.machineFound
    readonly property var subscriptions: _parse(theUser.jsonSubscriptions)
    readonly property bool premium: subscriptions.some(function (s) { return s && s.category === "premium" })
    property int countdown: 120
    property bool starting: false

    function _text(id) {
        return GTexts.texts ? GTexts.get(id) : ""
    }
    function _parse(text) {
        try {
            var value = JSON.parse(text)
            return Array.isArray(value) ? value : []
        } catch (e) {
            return []
        }
    }
    function title() {
        if (looking)
            return _text(GTexts.Txt_Queue_LookingForNext)
        if (machineFound || queueModel.launchedElsewhere)
            return _text(GTexts.Txt_Queue_VirtualMachineFound)
        if (queueModel.timesOut)
            return _text(GTexts.Txt_Queue_TimesOut)
        return _text(GTexts.Txt_Queue_Oops)
    }
    function body() {
        if (machineFound)
            return _text(GTexts.Txt_Queue_YouCanStartGame)
        if (queueModel.timesOut)
            return _text(GTexts.Txt_Queue_YouDisconnected)
        if (queueModel.launchedElsewhere)
            return _text(GTexts.Txt_Queue_GameLaunchedElsewhere)
        if (queueModel.oopsAdmin)
            return _text(GTexts.Txt_Queue_RemovedByAdmin)
        if (queueModel.oops)
            return queueModel.oopsReason
        return ""
    }
    function closeDialog() {
        modalsCtrl.dialogClosed()
        queueModel.looking = false
        queueModel.machineFound = false
        queueModel.timesOut = false
        queueModel.oops = false
        queueModel.oopsAdmin = false
        queueModel.oopsReason = ""
        queueModel.launchedElsewhere = false
        queueModel.leaveVisible = false
    }
    // The main button of the state.
    function mainAction() {
        if (machineFound) {
            if (starting)
                return
            starting = true
            queueCtrl.startPressed()
        } else if (looking) {
            queueModel.leaveVisible = true
        } else {
            closeDialog()
        }
    }
    // A: the main button, or Leave while leaving is asked; B: Cancel then, else the way out.
    function controllerPress(button) {
        if (button === 0) {
            if (queueModel.leaveVisible)
                queueCtrl.dequeue()
            else
                mainAction()
        } else if (button === 1) {
            if (queueModel.leaveVisible)
                queueModel.leaveVisible = false
            else if (!machineFound)
                mainAction()
        }
    }

    anchors.fill: parent
    color: Colors.colorBlack50
    visible: shown
    onShownChanged: if (!shown) starting = false
    // The start was answered, whatever the dialog shows now: its way out is open.
    onMachineFoundChanged: {
        starting = false
        if (machineFound) {
            countdown = 120
            ticker.restart()
        } else {
            ticker.stop()
        }
    }

    Timer {
        id: ticker
        interval: 1000
        repeat: true
        onTriggered: {
            if (dialog.countdown <= 0) {
                stop()
                queueModel.machineFound = false
                queueModel.timesOut = true
                return
            }
            dialog.countdown -= 1
            if (dialog.countdown === 60)
                queueCtrl.showVMFound()
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        id: panel
        anchors.centerIn: parent
        width: 440
        height: content.implicitHeight + 64
        radius: 12
        color: "#151923"

        Column {
            id: content
            anchors.top: parent.top
            anchors.topMargin: 32
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 64
            spacing: 16
            // Under the question to leave, the place in line is not shown at all.
            opacity: queueModel.leaveVisible ? 0 : 1.0
            enabled: !queueModel.leaveVisible

            Common.Text {
                objectName: "gameQueue.title"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: dialog.title()
                color: Colors.colorTextMainWhite
                font.pixelSize: 22
                font.bold: true
                wrapMode: Text.WordWrap
            }
            Common.Text {
                objectName: "gameQueue.position"
                visible: dialog.looking
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: dialog._text(GTexts.Txt_Queue_PositionInTheQueue) + " " + queueModel.numberInQueue
                color: Colors.colorTextMainWhite
                font.pixelSize: 16
            }
            Common.Text {
                objectName: "gameQueue.wait"
                visible: dialog.looking
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: dialog._text(GTexts.Txt_Queue_EstimatedWaitTime) + " " + queueModel.waitTimeHours + " "
                      + dialog._text(GTexts.Txt_Queue_Hrs) + " " + queueModel.waitTimeMinutes + " "
                      + dialog._text(GTexts.Txt_Queue_Mins)
                color: Colors.colorTextSubtext
                font.pixelSize: 14
            }
            Common.Text {
                objectName: "gameQueue.freeTrial"
                visible: dialog.looking && dialog.subscriptions.length === 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: dialog._text(GTexts.Txt_Queue_FreeTrial) + " "
                      + (theUser.remainingTime !== "" ? theUser.remainingTime : "\u221E")
                color: Colors.colorSuccess
                font.pixelSize: 14
            }
            // The waiting ball, in a layer of its own: a wait can last minutes, and its frames
            // redraw only the ball's track, not the panel and the blurred page. The confirmation
            // of leaving lies over the track: the ball hides while it shows.
            Item {
                visible: dialog.looking
                width: parent.width
                height: 40
                VtrlQml.DetachedLayer {
                    width: 14
                    height: parent.height
                    x: (parent.width - width) / 2
                    visible: !queueModel.leaveVisible
                    color: panel.color
                    Rectangle {
                        id: ball
                        width: 14
                        height: 14
                        radius: 7
                        color: "#5B36ED"
                        SequentialAnimation on y {
                            running: dialog.looking && dialog.shown
                            loops: Animation.Infinite
                            NumberAnimation { from: 26; to: 0; duration: 400; easing.type: Easing.OutQuad }
                            NumberAnimation { from: 0; to: 26; duration: 400; easing.type: Easing.InQuad }
                        }
                    }
                }
            }
            Common.Text {
                objectName: "gameQueue.countdown"
                visible: dialog.machineFound
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: dialog.countdown + " " + dialog._text(GTexts.Txt_Queue_Seconds)
                color: Colors.colorTextMainWhite
                font.pixelSize: 28
                font.bold: true
            }
            Common.Text {
                objectName: "gameQueue.body"
                visible: text !== ""
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.StyledText
                text: dialog.body()
                color: Colors.colorTextSubtext
                font.pixelSize: 14
                wrapMode: Text.WordWrap
            }
            Common.Text {
                objectName: "gameQueue.reason"
                visible: queueModel.oopsAdmin
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: queueModel.oopsReason
                color: Colors.colorTextMainWhite
                font.pixelSize: 14
                wrapMode: Text.WordWrap
            }
            Column {
                visible: dialog.looking && (dialog.subscriptions.length === 0 || !dialog.premium)
                width: parent.width
                spacing: 8
                Common.Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: dialog._text(GTexts.Txt_Queue_SkipWait)
                    color: Colors.colorTextMainWhite
                    font.pixelSize: 13
                    wrapMode: Text.WordWrap
                }
                Buttons.Blue {
                    objectName: "gameQueue.upgrade"
                    anchors.horizontalCenter: parent.horizontalCenter
                    simple: true
                    height: 40
                    text: (dialog.subscriptions.length > 0 ? dialog._text(GTexts.Txt_User_UpgradeToUltra)
                                                           : dialog._text(GTexts.Txt_User_Subscribe)).toUpperCase()
                    onClicked: {
                        queueCtrl.dequeue()
                        cppModalDialogs.openBillingPlans()
                    }
                }
            }
            Buttons.Blue {
                objectName: "gameQueue.main"
                padHint: "A"
                width: parent.width
                enabled: !dialog.starting
                navFocus: true
                text: (dialog.machineFound ? dialog._text(GTexts.Txt_Global_Start)
                                           : dialog.looking ? dialog._text(GTexts.Txt_Global_Leave)
                                                            : dialog._text(GTexts.Txt_Global_Close)).toUpperCase()
                onClicked: dialog.mainAction()
            }
        }

        // Leaving asks once more, on the panel of its own.
        Rectangle {
            objectName: "gameQueue.leavePanel"
            visible: queueModel.leaveVisible
            anchors.fill: parent
            radius: parent.radius
            color: parent.color
        }
        Column {
            objectName: "gameQueue.leave"
            visible: queueModel.leaveVisible
            anchors.centerIn: parent
            width: parent.width - 64
            spacing: 16
            Common.Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: dialog._text(GTexts.Txt_Queue_AboutToLeaveQueue)
                color: Colors.colorTextMainWhite
                font.pixelSize: 18
                font.bold: true
                wrapMode: Text.WordWrap
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16
                Buttons.Blue {
                    objectName: "gameQueue.cancelLeave"
                    padHint: "B"
                    width: 150
                    simple: true
                    text: dialog._text(GTexts.Txt_Global_Cancel).toUpperCase()
                    onClicked: queueModel.leaveVisible = false
                }
                Buttons.Blue {
                    objectName: "gameQueue.confirmLeave"
                    padHint: "A"
                    width: 150
                    text: dialog._text(GTexts.Txt_Global_Leave).toUpperCase()
                    onClicked: queueCtrl.dequeue()
                }
            }
        }
    }
}
