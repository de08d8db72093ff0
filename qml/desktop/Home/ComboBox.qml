import QtQuick 2.15
import "../../Common/Colors.js" as Colors

// A caption box that opens into its entries ({id, name}); choosing one emits itemSelected.
Item {
    id: combo

    property var entries: []
    property int selectedId: -1
    property string caption: ""
    property int listHeight: 320

    signal itemSelected(int id)

    implicitWidth: Math.max(120, label.implicitWidth + 40)
    height: 36
    z: open ? 10 : 0
    property bool open: false

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: Colors.colorInput
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            x: 12
            text: combo.caption
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 13
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 2
            color: Colors.colorAccent
            visible: combo.selectedId > 0
        }
        MouseArea { anchors.fill: parent; onClicked: combo.open = !combo.open }
    }
    Rectangle {
        visible: combo.open
        y: combo.height + 4
        width: Math.max(combo.width, 200)
        height: Math.min(combo.listHeight, list.count * 45)
        radius: 6
        color: Colors.colorInput
        ListView {
            id: list
            anchors.fill: parent
            clip: true
            model: combo.entries
            delegate: Rectangle {
                width: ListView.view.width
                height: 45
                color: modelData.id === combo.selectedId ? Colors.colorNavigation : "transparent"
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 12
                    text: modelData.name
                    textFormat: Text.PlainText
                    color: "white"
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        combo.open = false
                        combo.itemSelected(modelData.id)
                    }
                }
            }
        }
    }
}
