import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import "../GCNavigation" as GCN
import VtrlNavigation 1.0 as VN

// A drop-down list. The owner gives the model with textRole and valueRole; a choice by the
// user emits itemSelected with the entry's value. Entered with the pad, its open list is a
// group of its own: up and down move, A chooses, B closes it.
Controls.ComboBox {
    id: combo

    property string label
    property int textSize: 16
    property int itemHeight: 40
    property string defaultText
    property bool showBottomLine: true
    property bool showPopupBorder: true
    property color backgroundColor: "#151923"
    property bool navFocus: false

    signal itemSelected(int id)

    function navReload() {
        entries.items = []
        // The list makes its rows once per frame; the pad needs them now.
        view.forceLayout()
        var list = []
        for (var i = 0; i < view.count; ++i) {
            var entry = view.itemAtIndex(i)
            if (entry)
                list.push(entry)
        }
        entries.items = list
    }
    // Rows the open list makes later join the pad's group, which keeps its place.
    function _rowsAdded() {
        if (!entries.active)
            return
        var current = entries.currentItem
        navReload()
        entries.currentItem = current
        entries.enableCurrentItem()
    }
    function getNav() {
        return entries
    }
    function getView() {
        return view
    }

    implicitWidth: 300
    implicitHeight: 40
    font.family: "Inter"
    font.pixelSize: textSize
    onActivated: itemSelected(valueRole.length > 0 ? currentValue : index)

    VN.NavGroup.group: entries

    GCN.NavGroup {
        id: entries
        layout: 1
        objectName: combo.objectName + ".entries"
        onActiveChanged: {
            if (!active)
                return
            combo.popup.open()
            combo.navReload()
            currentItem = Math.max(0, combo.currentIndex)
        }
        onItemFocus: view.positionViewAtIndex(index, ListView.Contain)
        onItemActivated: {
            page.exitInnerNavGroup()
            combo.popup.close()
            if (combo.currentIndex !== index) {
                combo.currentIndex = index
                combo.activated(index)
            }
        }
        onExit: combo.popup.close()
    }

    background: Rectangle {
        color: combo.backgroundColor
        radius: 4
        border.width: combo.navFocus && cppUIModel.controllerUsed ? 1 : 0
        border.color: "#FFFFFF"
        Rectangle {
            visible: combo.showBottomLine
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: "#9B99AD"
        }
    }

    contentItem: Text {
        leftPadding: 10
        rightPadding: 30
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        // textAt follows a model handed in after the current index, which displayText misses.
        text: combo.count > 0 && combo.currentIndex >= 0 ? combo.textAt(combo.currentIndex) : combo.defaultText
        color: combo.count > 0 ? "#FFFFFF" : "#9B99AD"
        font.pixelSize: combo.textSize
    }

    delegate: Controls.ItemDelegate {
        property bool navFocus: false
        Component.onCompleted: Qt.callLater(combo._rowsAdded)
        width: combo.width
        height: combo.itemHeight
        highlighted: combo.highlightedIndex === index || navFocus
        background: Rectangle { color: highlighted ? "#269B99AD" : "transparent" }
        contentItem: Text {
            text: combo.textRole.length > 0 ? (Array.isArray(combo.model) ? modelData[combo.textRole]
                                                                         : model[combo.textRole]) : modelData
            color: combo.currentIndex === index ? "#00A3FF" : "#FFFFFF"
            font.pixelSize: combo.textSize
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }

    popup: Controls.Popup {
        y: combo.height
        // Closed by a click outside or Escape: the pad leaves the list too.
        onClosed: {
            if (entries.active && entries.page)
                entries.page.exitInnerNavGroup()
        }
        width: combo.width
        height: Math.min(view.contentHeight, combo.itemHeight * 6) + 2
        padding: 1
        background: Rectangle {
            color: combo.backgroundColor
            border.width: combo.showPopupBorder ? 1 : 0
            border.color: "#353442"
        }
        contentItem: ListView {
            id: view
            clip: true
            model: combo.popup.visible ? combo.delegateModel : null
            currentIndex: combo.highlightedIndex
        }
    }
}
