import QtQuick 2.15
import "../" as Common

// The main button: a gradient in the primary style, an outline in the secondary (simple) one.
Rectangle {
    id: button

    property string text
    property int textSize: 12
    property bool textBold: true
    property bool allCaps: false
    property url iconSource
    property int iconSize: 8
    // The pad's button that presses this one ("A", "B", "X", "Y"); its glyph shows before the
    // caption while a pad is in use.
    property string padHint: ""
    property bool busy: false
    property bool simple: false
    property bool navFocus: false
    property int preferredWidth: label.implicitWidth + 20
    readonly property bool hovered: mouse.containsMouse
    readonly property bool pressed: mouse.pressed
    readonly property bool highlighted: hovered || (navFocus && cppUIModel.controllerUsed)

    signal clicked

    width: preferredWidth
    height: 60
    radius: 6
    opacity: enabled ? 1.0 : 0.3
    color: "transparent"
    border.width: simple ? 1 : 0
    border.color: highlighted ? "#FFFFFF" : "#9B99AD"

    // The primary style's fill, under the label.
    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        visible: !button.simple
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop {
                position: 0
                color: button.pressed ? "#3F1EC1" : button.highlighted ? "#5B36ED" : "#2094D9"
                Behavior on color { ColorAnimation { duration: 200 } }
            }
            GradientStop {
                position: 1
                color: button.pressed ? "#0870AE" : button.highlighted ? "#2094D9" : "#5B36ED"
                Behavior on color { ColorAnimation { duration: 200 } }
            }
        }
    }

    Row {
        anchors.centerIn: parent
        spacing: 6
        visible: !button.busy
        Image {
            objectName: button.objectName + ".padHint"
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            sourceSize: Qt.size(36, 36)
            visible: button.padHint !== "" && cppUIModel.controllerUsed === true
            source: button.padHint === "" ? "" : "qrc:/img/controller/button" + button.padHint + ".svg"
        }
        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: button.iconSize
            height: button.iconSize
            sourceSize: Qt.size(button.iconSize * 2, button.iconSize * 2)
            fillMode: Image.PreserveAspectFit
            source: button.iconSource
            visible: button.iconSource != ""
        }
        Common.Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: button.allCaps ? button.text.toUpperCase() : button.text
            font.pixelSize: button.textSize
            font.bold: button.textBold
            color: button.simple && !button.highlighted ? "#9B99AD" : "#FFFFFF"
        }
    }
    Common.Spinner {
        anchors.centerIn: parent
        visible: button.busy
        imgWidth: 20
        imgHeight: 20
        duration: 1200
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        enabled: !button.busy
        onClicked: button.clicked()
    }
}
