import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Buttons" as Buttons
import "../../Common/Colors.js" as Colors

// The devices signed in to the account: this one first, the others each with a close button.
Item {
    id: devices

    property var page
    property var sessions: []
    readonly property var current: sessions.filter(function (s) { return s.currentSession === true })
    readonly property var others: sessions.filter(function (s) { return s.currentSession !== true })
    // This client is always listed: as the service names it, or as itself until the service does.
    readonly property var thisDevice: current.length > 0 ? current
                                      : [{ "platform": devices.page._t(GTexts.Txt_User_ThisDevice),
                                           "detail": String(cppConf.appName) + " \u2014 "
                                                     + String(cppConf.osName) }]

    // A card the pad moved to comes into the list's view.
    function reveal(item) {
        if (!item || item.parent !== otherColumn)
            return
        var top = item.y
        var bottom = item.y + item.height
        if (top < otherList.contentY)
            otherList.contentY = top
        else if (bottom > otherList.contentY + otherList.height)
            otherList.contentY = bottom - otherList.height
    }
    function parse() {
        if (theUser.jsonSessions.length === 0)
            return
        var parsed = JSON.parse(theUser.jsonSessions)
        sessions = Array.isArray(parsed) ? parsed : []
    }

    Component.onCompleted: parse()
    Connections {
        target: theUser
        function onJsonSessionsChanged() {
            devices.parse()
        }
    }

    component Card: Rectangle {
        property var session
        property bool closable: false
        property bool navFocus: false
        width: 520
        height: 70
        radius: 8
        color: Colors.backgroundSub
        border.width: navFocus && cppUIModel.controllerUsed ? 1 : 0
        border.color: Colors.colorWhite
        Column {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Common.Text { text: session.platform || ""; font.pixelSize: 15; useMedium: true }
            Common.Text {
                text: session.detail !== undefined ? session.detail
                      : (session.ip || "") + " - " + (session.city || "") + " " + (session.country || "") + ", "
                        + (session.createdAt || "")
                color: Colors.colorTextSubtext
                font.pixelSize: 12
            }
        }
    }

    Column {
        y: 40
        width: parent.width - 40
        spacing: 16
        Row {
            spacing: 20
            Common.Text { text: devices.page._t(GTexts.Txt_User_ActiveDevices); font.pixelSize: 28; useMedium: true }
            Buttons.Blue {
                objectName: "user.devices.refreshBtn"
                simple: true
                height: 34
                text: devices.page._t(GTexts.Txt_Global_Refresh)
                onClicked: devices.page.cppPage.refreshSessions()
            }
        }
        Repeater {
            model: devices.thisDevice
            delegate: Card {
                objectName: "user.devices.thisDevice"
                session: modelData
                Common.Text {
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: devices.page._t(GTexts.Txt_User_CurrentSession)
                    color: Colors.colorSuccess
                    font.pixelSize: 11
                }
            }
        }
        Row {
            spacing: 20
            Common.Text { text: devices.page._t(GTexts.Txt_User_OtherDevices); font.pixelSize: 20; useMedium: true }
            Rectangle {
                objectName: "user.devices.closeAll"
                property bool navFocus: false
                visible: devices.others.length > 0
                width: closeAll.implicitWidth + 40
                height: 28
                radius: 4
                color: closeAllMouse.containsMouse ? Colors.colorSub15 : "transparent"
                border.width: navFocus && cppUIModel.controllerUsed ? 1 : 0
                border.color: Colors.colorWhite
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 12
                        height: 12
                        source: "qrc:/img/close.svg"
                    }
                    Common.Text {
                        id: closeAll
                        text: devices.page._t(GTexts.Txt_User_CloseAll)
                        color: Colors.colorError
                    }
                }
                MouseArea {
                    id: closeAllMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: devices.page.cppPage.closeAllSessionsClicked()
                }
            }
        }
        Common.Text {
            objectName: "user.devices.noOthers"
            visible: devices.others.length === 0
            width: 520
            wrapMode: Text.WordWrap
            text: devices.page._t(GTexts.Txt_User_NoOtherDevices)
            color: Colors.colorTextSubtext
            font.pixelSize: 14
        }
        Flickable {
            id: otherList
            objectName: "user.devices.otherList"
            width: 520
            height: Math.min(contentHeight, 400)
            contentHeight: otherColumn.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: otherColumn
                width: parent.width
                spacing: 12
                Repeater {
                    model: devices.others
                    delegate: Card {
                        objectName: "user.devices.card." + modelData.sessionId
                        session: modelData
                        Buttons.ImgButton {
                            objectName: "user.devices.close." + modelData.sessionId
                            anchors.right: parent.right
                            anchors.rightMargin: 16
                            anchors.verticalCenter: parent.verticalCenter
                            width: 24
                            height: 24
                            source: "qrc:/img/close.svg"
                            onClicked: devices.page.cppPage.closeSessionClicked(modelData.sessionId)
                        }
                    }
                }
            }
        }
    }
}
