import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Colors.js" as Colors

// The interface languages over the whole page; a choice switches the language at once.
Rectangle {
    id: selector

    property var page
    readonly property var languages: [["en", "English"], ["ro", "Română"], ["it", "Italiano"], ["fr", "Français"],
        ["sv", "Svenska"], ["ru", "Русский"], ["uk", "Українська"], ["es", "Español"], ["de", "Deutsch"],
        ["pt_BR", "Português"]]

    color: Colors.backgroundBlack80
    z: 50

    // Swallows the page's mouse input.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
    }

    Rectangle {
        anchors.centerIn: parent
        width: 500
        height: 340
        radius: 8
        color: Colors.backgroundSub

        Common.Text {
            x: 30
            y: 26
            text: selector.page._t(GTexts.Txt_User_SelectYourLanguage)
            font.pixelSize: 20
        }
        Image {
            objectName: "user.langSelector.close"
            anchors.right: parent.right
            anchors.rightMargin: 20
            y: 24
            width: 18
            height: 18
            source: "qrc:/img/close.svg"
            MouseArea {
                anchors.fill: parent
                onClicked: selector.visible = false
            }
        }
        Grid {
            x: 30
            y: 80
            columns: 3
            rowSpacing: 12
            columnSpacing: 16
            Repeater {
                objectName: "user.langSelector.grid"
                model: selector.languages
                delegate: Rectangle {
                    objectName: "user.lang." + modelData[0]
                    property bool navFocus: false
                    property alias label: name.text
                    width: 125
                    height: 40
                    radius: 4
                    color: mouse.containsMouse ? Colors.colorSub15 : "transparent"
                    border.width: navFocus && cppUIModel.controllerUsed ? 1 : 0
                    border.color: Colors.colorWhite
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 8
                        spacing: 8
                        Image {
                            width: 30
                            height: 21
                            source: "qrc:/img/langs/" + modelData[0] + ".png"
                        }
                        Common.Text {
                            id: name
                            text: modelData[1]
                            font.pixelSize: 13
                        }
                    }
                    MouseArea {
                        id: mouse
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            gHelper.changeLocale(modelData[0])
                            selector.visible = false
                        }
                    }
                    Common.ToolTip {
                        visible: modelData[0] === "pt_BR" && tipTimer.shown
                        y: -height - 4
                        text: "Português (Brasil)"
                    }
                    Timer {
                        id: tipTimer
                        property bool shown: false
                        interval: 1000
                        running: mouse.containsMouse
                        onTriggered: shown = true
                        onRunningChanged: {
                            if (!running)
                                shown = false
                        }
                    }
                }
            }
        }
    }
}
