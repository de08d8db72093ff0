import QtQuick 2.15
import "../Common" as Common
import "../Common/Colors.js" as Colors

// The tutorial over the pages: everything dimmed but the step's items, and the step's
// panel beside them with an arrow. The driver hands the scenario in; the panel's buttons
// walk it, and leaving it closes the tutorial dialog.
Item {
    id: tutor
    objectName: "tutor"

    property var scenario: []
    property int scenarioIndex: -1
    property bool highlightEnabled: false
    property point highlightPos: Qt.point(0, 0)
    property size highlightSize: Qt.size(0, 0)
    // The box's place and the arrow's side (0 up from the top edge ... as the panel's
    // direction) and offset along its edge; -1 for a centred step without an arrow.
    property int arrowSide: -1
    property real arrowOffset: 0

    readonly property bool shown: cppUIModel.tutorialVisible && gHelper.splashShown && theUser.pageSpinnerVisible === 0
    readonly property int gap: 20

    visible: shown
    Component.onCompleted: gHelper.initTutor(tutor)
    onVisibleChanged: if (!visible) _clearHighlight()
    onWidthChanged: if (visible && scenarioIndex >= 0) _process()
    onHeightChanged: if (visible && scenarioIndex >= 0) _process()

    function setScenario(text) {
        var parsed
        try {
            parsed = JSON.parse(text)
        } catch (e) {
            return
        }
        if (!Array.isArray(parsed))
            return
        scenario = parsed
        scenarioIndex = -1
        scenarioNext()
    }
    function setScenarioPosition(position) {
        scenarioIndex = position - 1
        scenarioNext()
    }
    function scenarioNext() {
        if (scenarioIndex + 1 < scenario.length)
            ++scenarioIndex
        _process()
    }
    function scenarioPrev() {
        if (scenarioIndex > -1)
            --scenarioIndex
        _process()
    }
    function getNav() {
        return step.getNav()
    }
    function navReload() {
        step.navigationReload()
    }
    function close() {
        modalsCtrl.dialogClosed()
    }

    // Direct children first, then each child's subtree; hidden items (other pages) are
    // not looked into.
    function _find(root, name) {
        var kids = root.children
        for (var i = 0; i < kids.length; ++i) {
            if (kids[i].visible && kids[i].objectName === name)
                return kids[i]
        }
        for (var j = 0; j < kids.length; ++j) {
            if (!kids[j].visible)
                continue
            var found = _find(kids[j], name)
            if (found)
                return found
        }
        return null
    }
    function _pageHost() {
        var root = tutor
        while (root.parent)
            root = root.parent
        return root.objectName === "pageTarget" ? root : _find(root, "pageTarget")
    }
    function _margins(current) {
        var h = current.hmargin !== undefined ? current.hmargin : current.margin
        var v = current.vmargin !== undefined ? current.vmargin : current.margin
        return { "h": h === undefined ? 0 : h, "v": v === undefined ? 0 : v }
    }
    function highlightItem(name) {
        highlightArea([name])
    }
    function highlightArea(names) {
        var host = _pageHost()
        if (!host)
            return false
        var left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity
        for (var i = 0; i < names.length; ++i) {
            var item = _find(host, names[i])
            if (!item)
                continue
            var at = item.mapToItem(tutor, 0, 0)
            left = Math.min(left, at.x)
            top = Math.min(top, at.y)
            right = Math.max(right, at.x + item.width)
            bottom = Math.max(bottom, at.y + item.height)
        }
        if (left === Infinity)
            return false
        var current = scenarioIndex >= 0 ? scenario[scenarioIndex] : {}
        var m = _margins(current)
        highlightPos = Qt.point(left - m.h, top - m.v)
        highlightSize = Qt.size(right - left + 2 * m.h, bottom - top + 2 * m.v)
        highlightEnabled = true
        _place(current.position)
        return true
    }
    function _clearHighlight() {
        highlightEnabled = false
        highlightSize = Qt.size(0, 0)
    }
    function _centre() {
        _clearHighlight()
        arrowSide = -1
        step.x = (width - step.width) / 2
        step.y = (height - step.height) / 2
    }
    function _process() {
        if (scenarioIndex < 0 || scenarioIndex >= scenario.length)
            return
        var current = scenario[scenarioIndex]
        step.title = current.title || ""
        step.message = current.message || ""
        step.currentStep = scenarioIndex
        step.totalSteps = scenario.length
        step.icons = current.icons || []
        step.iconSize = current.iconSize || 0
        var names = current.objname
        if (Array.isArray(names))
            highlightArea(names)
        else if (names === "" || names === undefined)
            _centre()
        else
            highlightItem(names)
        step.navigationReload()
    }
    // Above, right, left, then below the highlight, unless the step names its side.
    function _place(position) {
        var w = step.width, h = step.height
        var x = highlightPos.x, y = highlightPos.y
        var W = highlightSize.width, H = highlightSize.height
        var side = position
        if (side === undefined) {
            if (y - h - gap > 0)
                side = "top"
            else if (x + W + w + gap < width)
                side = "right"
            else if (x - w - gap > 0)
                side = "left"
            else
                side = "bottom"
        }
        var boxX = step.x, boxY = step.y
        if (side === "top" || side === "bottom") {
            boxX = x + w < width ? x : width - w
            boxY = side === "top" ? y - h - gap : y + H + gap
            arrowSide = side === "top" ? 2 : 0
            arrowOffset = W > w ? w / 2 : x + W / 2 - boxX
        } else if (side === "right" || side === "left") {
            boxX = side === "right" ? x + W + gap : x - w - gap
            boxY = y + h < height ? y : height - h
            arrowSide = side === "right" ? 1 : 3
            arrowOffset = H > h ? h / 2 : y + H / 2 - boxY
        } else {
            return
        }
        step.x = boxX
        step.y = boxY
    }

    // Every press and turn stays here.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel.accepted = true
    }

    // The veil: whole for a centred step, around the highlight otherwise.
    Rectangle {
        objectName: "tutor.veil"
        anchors.fill: parent
        color: "#A0000000"
        visible: !tutor.highlightEnabled
    }
    Item {
        anchors.fill: parent
        visible: tutor.highlightEnabled
        readonly property color dim: "#A0000000"
        Rectangle { x: 0; y: 0; width: parent.width; height: Math.max(0, tutor.highlightPos.y); color: parent.dim }
        Rectangle {
            x: 0; y: tutor.highlightPos.y + tutor.highlightSize.height
            width: parent.width; height: Math.max(0, parent.height - y); color: parent.dim
        }
        Rectangle {
            x: 0; y: tutor.highlightPos.y
            width: Math.max(0, tutor.highlightPos.x); height: tutor.highlightSize.height; color: parent.dim
        }
        Rectangle {
            x: tutor.highlightPos.x + tutor.highlightSize.width; y: tutor.highlightPos.y
            width: Math.max(0, parent.width - x); height: tutor.highlightSize.height; color: parent.dim
        }
        Rectangle {
            objectName: "tutor.highlight"
            x: tutor.highlightPos.x
            y: tutor.highlightPos.y
            width: tutor.highlightSize.width
            height: tutor.highlightSize.height
            radius: 10
            color: "transparent"
            border.width: 1
            border.color: Colors.colorSub60
        }
    }

    Common.MultiStepDialog {
        id: step
        objectName: "tutor.step"
        direction: tutor.arrowSide
        Behavior on x { NumberAnimation { duration: 150 } }
        Behavior on y { NumberAnimation { duration: 150 } }
        onBackClicked: tutor.scenarioPrev()
        onNextClicked: tutor.scenarioNext()
        onSkipClicked: tutor.close()
        onCloseClicked: tutor.close()

        Image {
            objectName: "tutor.arrow"
            width: 20
            height: 13
            source: "qrc:/img/tutorial/arrow.svg"
            visible: tutor.arrowSide >= 0
            // The picture points down; turned to point out of the open side.
            rotation: tutor.arrowSide === 2 ? 0 : tutor.arrowSide === 0 ? 180 : tutor.arrowSide === 1 ? 90 : -90
            x: tutor.arrowSide === 0 || tutor.arrowSide === 2 ? tutor.arrowOffset - width / 2
               : tutor.arrowSide === 1 ? -width / 2 - height / 2 + 1 : parent.width - width / 2 + height / 2 - 1
            y: tutor.arrowSide === 2 ? parent.height - 1 : tutor.arrowSide === 0 ? -height + 1
               : tutor.arrowSide - 1 >= 0 ? tutor.arrowOffset - height / 2 : 0
        }
    }
}
