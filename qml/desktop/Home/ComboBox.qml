import QtQuick 2.15
import "../../Common/Colors.js" as Colors
import "../../GCNavigation" as GCN
import VtrlNavigation 1.0 as VN

// A caption box that opens into its entries ({id, name}); choosing one emits itemSelected.
// With the pad, A opens it into its own group of entries: up and down move, A chooses, B
// closes it.
Item {
    id: combo

    property var entries: []
    property int selectedId: -1
    property string caption: ""
    property int listHeight: 320
    property bool navFocus: false
    property bool open: false
    readonly property alias nav: entriesNav

    signal itemSelected(int id)

    VN.NavGroup.group: entriesNav

    // The entries' group, its items made again whenever the entries change.
    function navReload() {
        var items = []
        for (var i = 0; i < entryRows.count; ++i)
            items.push(entryRows.itemAt(i))
        entriesNav.items = items
        var selected = 0
        for (var j = 0; j < entries.length; ++j)
            if (entries[j].id === selectedId)
                selected = j
        entriesNav.currentItem = selected
    }
    function getNav() {
        return entriesNav
    }
    function getView() {
        return list
    }
    function _choose(index) {
        open = false
        if (index >= 0 && index < entries.length)
            itemSelected(entries[index].id)
    }

    implicitWidth: Math.max(120, label.implicitWidth + 40)
    height: 36
    z: open ? 10 : 0

    onEntriesChanged: reloadTimer.restart()
    Timer {
        id: reloadTimer
        interval: 300
        onTriggered: combo.navReload()
    }

    GCN.NavGroup {
        id: entriesNav
        layout: 1 // vertical
        onActiveChanged: {
            if (active) {
                combo.navReload()
                combo.open = true
            }
        }
        onItemFocus: list.contentY = Math.max(0, Math.min(index * 45 - list.height + 45, list.contentHeight - list.height))
        onItemActivated: {
            page.exitInnerNavGroup()
            combo._choose(index)
        }
        onExit: combo.open = false
    }

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: Colors.colorInput
        border.width: combo.navFocus && cppUIModel.controllerUsed === true ? 1 : 0
        border.color: "white"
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
        height: Math.min(combo.listHeight, entryRows.count * 45)
        radius: 6
        color: Colors.colorInput
        Flickable {
            id: list
            objectName: "comboBox.list"
            anchors.fill: parent
            clip: true
            contentHeight: column.height
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: column
                width: list.width
                Repeater {
                    id: entryRows
                    model: combo.entries
                    delegate: Rectangle {
                        property bool navFocus: false
                        width: column.width
                        height: 45
                        color: navFocus ? Colors.colorSub15
                             : modelData.id === combo.selectedId ? Colors.colorNavigation : "transparent"
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 12
                            text: modelData.name
                            textFormat: Text.PlainText
                            color: modelData.id === combo.selectedId ? Colors.colorAccent : "white"
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: combo._choose(index)
                        }
                    }
                }
            }
        }
    }
}
