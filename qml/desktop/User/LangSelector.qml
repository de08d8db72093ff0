import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Colors.js" as Colors
import "../../GCNavigation" as GCN

// The interface languages over the whole page; a choice switches the language at once.
Rectangle {
    id: selector

    property var page
    readonly property var languages: [["en", "English"], ["ro", "Română"], ["it", "Italiano"], ["fr", "Français"],
        ["sv", "Svenska"], ["ru", "Русский"], ["uk", "Українська"], ["es", "Español"], ["de", "Deutsch"],
        ["pt_BR", "Português"]]

    // The languages' cells for the pad: three to a row; B closes the selector.
    readonly property alias nav: gridNav

    function choose(key) {
        gHelper.changeLocale(key)
        visible = false
    }
    // The cell of the interface's language; Portuguese is the Brazilian one.
    function currentIndex() {
        var key = String(cppConf.currLocale.name).substring(0, 2)
        for (var i = 0; i < languages.length; ++i)
            if (languages[i][0].substring(0, 2) === key)
                return i
        return 0
    }
    function navReload() {
        var cells = []
        for (var i = 0; i < cellRepeater.count; ++i)
            cells.push(cellRepeater.itemAt(i))
        gridNav.items = cells
    }

    color: Colors.backgroundBlack80
    z: 50

    GCN.NavGroup {
        id: gridNav
        objectName: "user.langSelector.nav"
        layout: 2
        matrixSize: 3
        onActiveChanged: {
            if (active)
                selector.navReload()
        }
        onItemActivated: selector.choose(selector.languages[index][0])
        onExit: selector.visible = false
    }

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
                id: cellRepeater
                objectName: "user.langSelector.grid"
                model: selector.languages
                delegate: Rectangle {
                    objectName: "user.lang." + modelData[0]
                    property bool navFocus: false
                    property alias label: name.text
                    // The interface's language is marked.
                    readonly property bool current: index === selector.currentIndex()
                    width: 125
                    height: 40
                    radius: 4
                    color: current ? Colors.colorSub20 : mouse.containsMouse ? Colors.colorSub15 : "transparent"
                    border.width: navFocus && cppUIModel.controllerUsed ? 1 : current ? 1 : 0
                    border.color: navFocus && cppUIModel.controllerUsed ? Colors.colorWhite : Colors.colorAccent
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 8
                        spacing: 8
                        Image {
                            objectName: "user.lang.flag." + modelData[0]
                            anchors.verticalCenter: parent.verticalCenter
                            width: 30
                            height: 20
                            fillMode: Image.PreserveAspectFit
                            sourceSize.width: 60
                            sourceSize.height: 40
                            source: "qrc:/img/langs/" + modelData[0] + ".svg"
                        }
                        Common.Text {
                            id: name
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData[1]
                            font.pixelSize: 13
                        }
                    }
                    Common.Text {
                        objectName: "user.lang.current." + modelData[0]
                        visible: parent.current
                        anchors.right: parent.right
                        anchors.rightMargin: 6
                        anchors.verticalCenter: parent.verticalCenter
                        text: "\u2713"
                        color: Colors.colorAccent
                        font.pixelSize: 14
                        font.bold: true
                    }
                    MouseArea {
                        id: mouse
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: selector.choose(modelData[0])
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
