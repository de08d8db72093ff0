import QtQuick 2.15
import QtQuick.Window 2.15
import GTexts 1.0
import "../../Common/Colors.js" as Colors
import "." as Home

// The banners, one at a time, changing every 5 s with a cross-fade while they are in sight (shown,
// not covered by a dialog, in the active window); the marks below pick one.
Item {
    id: carousel

    property alias model: banners.model
    property bool covered: false
    property int current: 0
    readonly property int count: banners.count
    // How much of each side lies outside what the page shows of it: the words keep clear.
    property real sideInset: 0

    signal clicked(int appId)
    signal linkClicked(string url)

    function next() {
        if (count > 0)
            current = (current + 1) % count
    }
    function previous() {
        if (count > 0)
            current = (current + count - 1) % count
    }

    Timer {
        id: turn
        objectName: "home.carousel.turn"
        interval: 5000
        repeat: true
        running: carousel.visible && !carousel.covered && carousel.Window.active && carousel.count > 1
        onTriggered: carousel.next()
    }

    Repeater {
        id: banners
        delegate: Item {
            anchors.fill: parent
            opacity: index === carousel.current ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 400 } }
            Rectangle { anchors.fill: parent; color: model.backgroundColor !== "" ? model.backgroundColor : "#060912" }
            Image {
                anchors.fill: parent
                source: model.backgroundImage
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: "#CC060912" }
                    GradientStop { position: 0.6; color: "transparent" }
                }
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0.5; color: "transparent" }
                    GradientStop { position: 1.0; color: "#FF060912" }
                }
            }
            Column {
                objectName: "home.carousel.words" + index
                x: carousel.sideInset + 60
                width: Math.max(0, carousel.width - 2 * carousel.sideInset - 120)
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                Image { source: model.logo; height: 60; fillMode: Image.PreserveAspectFit; asynchronous: true }
                Text { width: parent.width; wrapMode: Text.WordWrap; text: model.subtitle.toUpperCase(); textFormat: Text.PlainText; color: model.subtitleColor !== "" ? model.subtitleColor : "white"; font.pixelSize: 14; font.bold: true }
                Text { width: parent.width; wrapMode: Text.WordWrap; maximumLineCount: 2; elide: Text.ElideRight; text: model.title.toUpperCase(); textFormat: Text.PlainText; color: "white"; font.pixelSize: 36; font.weight: Font.ExtraBold }
                Rectangle {
                    objectName: "home.carousel.button" + index
                    visible: model.buttonText !== "" && (model.appId !== 0 || model.url !== "")
                    width: buttonLabel.implicitWidth + 40
                    height: 40
                    radius: 6
                    color: Colors.colorAccent
                    Text { id: buttonLabel; anchors.centerIn: parent; text: model.buttonText; textFormat: Text.PlainText; color: "white"; font.bold: true }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            if (!model.external && model.appId >= 0)
                                carousel.clicked(model.appId)
                            else
                                carousel.linkClicked(model.url)
                        }
                    }
                }
            }
        }
    }
    Row {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 70
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        Repeater {
            model: carousel.count
            delegate: Rectangle {
                width: index === carousel.current ? 60 : 30
                height: 4
                radius: 2
                color: index === carousel.current ? "white" : Colors.colorWhite30
                // Easier to hit than the mark, and as wide as its share of the row.
                MouseArea {
                    anchors.fill: parent
                    anchors.topMargin: -8
                    anchors.bottomMargin: -8
                    anchors.leftMargin: -4
                    anchors.rightMargin: -4
                    onClicked: {
                        carousel.current = index
                        turn.restart()
                    }
                }
            }
        }
    }
    // The bumpers turn the banners while a pad is in use.
    Column {
        objectName: "home.carousel.padHints"
        anchors.right: parent.right
        anchors.rightMargin: carousel.sideInset + 40
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        visible: cppUIModel.controllerUsed === true && carousel.count > 1
        Home.ControllerButton {
            anchors.right: parent.right
            iconSource: "qrc:/img/controller/RB.svg"
            iconWidth: 33
            text: GTexts.texts ? GTexts.get(GTexts.Txt_Carousel_NextTab) : ""
        }
        Home.ControllerButton {
            anchors.right: parent.right
            iconSource: "qrc:/img/controller/LB.svg"
            iconWidth: 33
            text: GTexts.texts ? GTexts.get(GTexts.Txt_Carousel_PrevTab) : ""
        }
    }
}
