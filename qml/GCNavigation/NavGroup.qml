import QtQuick 2.15
import VtrlNavigation 1.0 as VN

// A group of focusable items a game controller moves through. Items have visible, enabled
// and a boolean navFocus, which the group sets to draw the highlight.
VN.NavGroup {
    id: group

    property var page: null
    property var items: []
    property var rightGroup: null
    property var leftGroup: null
    property var upGroup: null
    property var downGroup: null
    property var parentGroup: null
    property int currentItem: 0
    property bool active: false
    property bool independent: false
    property int layout: VN.NavGroup.Horizontal
    property bool customConnection: false
    property int matrixSize: 0
    property bool needFocus: true
    property bool repeatedMove: false
    property int lastDirection: VN.Navigation.None
    property var highlighter: null

    signal itemActivated(int index)
    signal afterItemActivated(int index)
    signal aBtnClicked
    signal bBtnClicked
    signal xBtnClicked
    signal yBtnClicked
    signal lbBtnClicked
    signal rbBtnClicked
    signal ltBtnPressed(int value)
    signal rtBtnPressed(int value)
    signal ltBtnReleased
    signal rtBtnReleased
    signal exit
    signal itemFocus(int index)
    signal reload
    signal exitGroupRequested(int dir)

    Timer {
        id: repeatTimer
        interval: 200
        repeat: false
        onTriggered: group.moveNavigation(group.lastDirection)
    }

    function _item(index) {
        return index >= 0 && index < items.length ? items[index] : null
    }
    function _setFocus(item, on) {
        if (item)
            item.navFocus = on
    }
    function setItem(index) {
        _setFocus(_item(currentItem), false)
        reload()
        var forward = currentItem <= index
        currentItem = index
        var item = _item(index)
        if (!item) {
            console.log("Item == null: ", index)
            for (var i = 0; i < items.length; ++i) {
                if (items[i]) {
                    console.log("\tFound first valid item: ", i)
                    currentItem = i
                    item = items[i]
                    break
                }
            }
        }
        if (item && item.visible) {
            _setFocus(item, true)
            itemFocus(currentItem)
        } else if (forward) {
            highlightNext()
        } else {
            highlightPrev()
        }
    }
    function enableCurrentItem() {
        if (!needFocus)
            return
        if (currentItem >= items.length)
            currentItem = 0
        _setFocus(_item(currentItem), true)
    }
    function disableCurrentItem() {
        if (!needFocus)
            return
        if (currentItem >= items.length)
            currentItem = 0
        _setFocus(_item(currentItem), false)
    }
    function disableItem(index) {
        _setFocus(_item(index), false)
    }
    function setCurrentItem() {
        setItem(currentItem)
    }
    function _selectable(item) {
        return item && item.visible && item.enabled
    }
    function highlightNext() {
        if (currentItem >= items.length)
            currentItem = 0
        for (var i = currentItem + 1; i < items.length; ++i) {
            if (!items[i])
                return false
            if (_selectable(items[i])) {
                setItem(i)
                return true
            }
        }
        reload()
        return false
    }
    function highlightPrev() {
        if (currentItem >= items.length)
            currentItem = 1
        for (var i = currentItem - 1; i >= 0; --i) {
            if (!items[i])
                return false
            if (_selectable(items[i])) {
                setItem(i)
                return true
            }
        }
        reload()
        return false
    }
    function canNext() { return currentItem + 1 < items.length }
    function canPrev() { return currentItem > 0 }
    function canDown() { return matrixSize > 0 && currentItem + matrixSize < items.length }
    function canUp() { return matrixSize > 0 && currentItem - matrixSize >= 0 }

    function _nextGroup() {
        if (page)
            page.activateNextNavGroup()
    }
    function _prevGroup() {
        if (page)
            page.activatePrevNavGroup()
    }
    function _stepForward() {
        if (!highlightNext())
            _nextGroup()
    }
    function _stepBack() {
        if (!highlightPrev())
            _prevGroup()
    }
    function moveNavigation(dir) {
        if (customConnection) {
            exitGroupRequested(dir)
            return
        }
        if (repeatedMove) {
            if (!active || dir === VN.Navigation.None) {
                lastDirection = VN.Navigation.None
                repeatTimer.stop()
                return
            }
            lastDirection = dir
            repeatTimer.start()
        }
        if (layout === VN.NavGroup.Horizontal) {
            if (dir === VN.Navigation.Right)
                _stepForward()
            else if (dir === VN.Navigation.Left)
                _stepBack()
            else if (dir === VN.Navigation.Down)
                _nextGroup()
            else if (dir === VN.Navigation.Up)
                _prevGroup()
        } else if (layout === VN.NavGroup.Vertical) {
            if (dir === VN.Navigation.Down)
                _stepForward()
            else if (dir === VN.Navigation.Up)
                _stepBack()
            else if (dir === VN.Navigation.Right)
                _nextGroup()
            else if (dir === VN.Navigation.Left)
                _prevGroup()
        } else {
            if (dir === VN.Navigation.Right)
                _stepForward()
            else if (dir === VN.Navigation.Left)
                _stepBack()
            else if (dir === VN.Navigation.Down)
                canDown() ? setItem(currentItem + matrixSize) : _nextGroup()
            else if (dir === VN.Navigation.Up)
                canUp() ? setItem(currentItem - matrixSize) : _prevGroup()
        }
    }
    function _stopRepeat() {
        lastDirection = VN.Navigation.None
        repeatTimer.stop()
    }
    function activate() {
        itemActivated(currentItem)
        var item = _item(currentItem)
        // The cards' stand-ins are plain script objects, which carry no attached group.
        var inner = item && typeof item.objectName === "string" ? group.innerGroupOf(item) : null
        if (inner && page) {
            inner.page = page
            inner.parentGroup = group
            page.enterInnerNavGroup(inner)
        }
        afterItemActivated(currentItem)
    }
    function aClicked() { _stopRepeat(); aBtnClicked() }
    function xClicked() { _stopRepeat(); xBtnClicked() }
    function yClicked() { _stopRepeat(); yBtnClicked() }
    function bClicked() {
        if (parentGroup && page) {
            _setFocus(_item(currentItem), false)
            page.exitInnerNavGroup()
        }
        exit()
    }
    function lbClicked() { lbBtnClicked() }
    function rbClicked() { rbBtnClicked() }
    function ltPressed(value) { ltBtnPressed(value) }
    function rtPressed(value) { rtBtnPressed(value) }
    function ltReleased() { ltBtnReleased() }
    function rtReleased() { rtBtnReleased() }
    function appendItem(item) {
        var list = items
        list.push(item)
        items = list
    }
    function clearItems() { items = [] }
    function isEmpty() { return items.length === 0 }
    function getCurrentItem() { return _item(currentItem) }
    function getCurrentIndex() { return currentItem }
}
