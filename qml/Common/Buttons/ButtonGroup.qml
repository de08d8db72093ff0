import QtQuick 2.15
import "../" as Common

// A row of tab buttons; the owner moves activeIndex on clicked.
Row {
    id: group

    property var buttons: []
    property var widths: []
    property int activeIndex: 0
    property bool highlightCurrent: true

    signal clicked(int index)
    signal buttonsUpdated

    onButtonsChanged: buttonsUpdated()

    Repeater {
        model: group.buttons
        delegate: Rectangle {
            objectName: "buttonGroup." + index
            width: group.widths.length > index ? group.widths[index] : 140
            height: 40
            radius: 6
            color: group.highlightCurrent && index === group.activeIndex ? "#00A3FF"
                                                                        : mouse.containsMouse ? "#269B99AD" : "transparent"
            Common.Text {
                anchors.centerIn: parent
                text: modelData
                font.pixelSize: 13
                useMedium: true
            }
            MouseArea {
                id: mouse
                anchors.fill: parent
                hoverEnabled: true
                onClicked: group.clicked(index)
            }
        }
    }
}
