import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Colors.js" as Colors
import "Settings" as Panels

// The settings tab: two columns of panels in one scrolling view. Its active elements (the
// shortcut being edited, a running audio test) end when it hides or its background is clicked.
Item {
    id: tab

    property var page
    readonly property var cpp: page.cppPage
    readonly property var settingsModel: cppUIModel.settingsModel
    readonly property var audioModel: cppUIModel.audioModel
    readonly property bool testRunning: !!audioModel && !!audioModel.audioTester
                                        && (audioModel.audioTester.inTestRunning || audioModel.audioTester.outTestRunning)
    readonly property bool small: width < 1100
    readonly property real panelWidth: (scroll.width - 80) / 2

    signal languageClicked

    function endActive() {
        if (cpp.activeShortcut !== -1)
            cpp.dropShortcutEditing()
        if (testRunning)
            cpp.stopAudioTests()
    }

    onVisibleChanged: {
        if (!visible)
            endActive()
    }

    // Where the pad's focus goes, the view follows.
    function _flick() {
        return scroll.contentItem
    }
    function _scrollTo(y) {
        var flick = _flick()
        flick.contentY = Math.max(0, Math.min(y, flick.contentHeight - flick.height))
    }
    function scrollToTop() {
        _scrollTo(0)
    }
    function scrollToEnd() {
        var flick = _flick()
        _scrollTo(flick.contentHeight - flick.height)
    }
    function reveal(item) {
        if (!item)
            return
        var flick = _flick()
        var top = item.mapToItem(flick.contentItem, 0, 0).y
        if (top < flick.contentY)
            _scrollTo(top - 20)
        else if (top + item.height > flick.contentY + flick.height)
            _scrollTo(top + item.height - flick.height + 20)
    }

    Common.Text {
        id: heading
        y: 40
        text: tab.page._t(GTexts.Txt_User_Settings)
        font.pixelSize: 28
        useMedium: true
    }

    Controls.ScrollView {
        id: scroll
        objectName: "user.settingsScrollView"
        anchors.top: heading.bottom
        anchors.topMargin: tab.small ? 20 : 40
        anchors.bottom: parent.bottom
        width: parent.width - 20
        clip: true
        contentWidth: width
        contentHeight: Math.max(left.height, right.height) + 40
        Controls.ScrollBar.vertical.policy: tab.small ? Controls.ScrollBar.AlwaysOn : Controls.ScrollBar.AsNeeded

        MouseArea {
            width: scroll.width
            height: scroll.contentHeight
            enabled: tab.cpp.activeShortcut !== -1
            onClicked: tab.endActive()
        }
        Column {
            id: left
            width: tab.panelWidth
            spacing: 30
            Panels.AboutPanel { width: parent.width; tab: tab }
            Panels.ShortcutsPanel { width: parent.width; tab: tab }
            Panels.UserGuidePanel { width: parent.width; tab: tab }
            Panels.ClipRecordingPanel { width: parent.width; tab: tab }
        }
        Column {
            id: right
            x: left.width + 40
            width: tab.panelWidth
            spacing: 30
            Panels.AdvancedPanel { width: parent.width; tab: tab }
            Panels.AudioPanel { width: parent.width; tab: tab }
        }
    }
}
