import QtQuick 2.15
import VtrlNavigation 1.0

// The base of every page's QML file. The page object is cppPage; show and hide run the
// protocol with it, and the navigation members let a game controller drive the page
// through its groups.
Item {
    id: page

    property var cppPage: null
    property string title: "Page Title"
    // A dialog covers the page host the page is shown in: what moves on its own stands still.
    readonly property bool covered: parent !== null && parent.covered === true

    property var nav_groups: []
    property int nav_currentGroup: 0
    property var nav_innerGroup: null

    signal beforeShow
    signal inited
    signal showed
    signal beforeHide
    signal hided

    signal ctrlAClicked
    signal ctrlBClicked
    signal ctrlXClicked
    signal ctrlYClicked
    signal ctrlLBClicked
    signal ctrlRBClicked
    signal ctrlLTPressed(int value)
    signal ctrlRTPressed(int value)
    signal ctrlLTReleased
    signal ctrlRTReleased

    anchors.fill: parent
    focus: true

    function show() {
        beforeShow()
        cppPage.beforeShow()
        visible = true
        showed()
        cppPage.afterShow()
    }
    function hide() {
        beforeHide()
        cppPage.beforeHide()
        visible = false
        hided()
        cppPage.afterHide()
    }

    function appendNavGroups(list) {
        for (var i = 0; i < list.length; ++i)
            appendNavGroup(list[i])
    }
    function appendNavGroup(group) {
        group.page = page
        var groups = nav_groups
        groups.push(group)
        nav_groups = groups
    }
    function clearGroups() {
        nav_groups = []
    }
    function getCurrentNavGroup() {
        if (nav_innerGroup)
            return nav_innerGroup
        if (nav_currentGroup >= 0 && nav_currentGroup < nav_groups.length)
            return nav_groups[nav_currentGroup]
        return null
    }
    function _deactivate(group) {
        if (!group)
            return
        group.active = false
        group.disableCurrentItem()
    }
    function activateNavGroup(index) {
        _deactivate(getCurrentNavGroup())
        if (index >= 0 && index < nav_groups.length) {
            var group = nav_groups[index]
            group.active = true
            group.setCurrentItem()
        }
        nav_currentGroup = index
    }
    function canNextNavGroup() {
        return !nav_innerGroup && nav_currentGroup + 1 < nav_groups.length
    }
    function canPrevNavGroup() {
        if (nav_innerGroup || nav_currentGroup - 1 < 0 || nav_currentGroup - 1 >= nav_groups.length)
            return false
        var item = nav_groups[nav_currentGroup - 1].getCurrentItem()
        return item !== null && item !== undefined && item.visible
    }
    function activateNextNavGroup() {
        if (canNextNavGroup())
            activateNavGroup(nav_currentGroup + 1)
    }
    function activatePrevNavGroup() {
        if (canPrevNavGroup())
            activateNavGroup(nav_currentGroup - 1)
    }
    function navMove(direction) {
        var group = getCurrentNavGroup()
        if (group)
            group.moveNavigation(direction)
    }
    function activateCurrentNavItem() {
        var group = getCurrentNavGroup()
        if (group)
            group.activate()
    }
    function _forward(name, value) {
        var group = getCurrentNavGroup()
        if (group)
            group[name](value)
    }
    function aClicked() { _forward("aClicked"); ctrlAClicked() }
    function bClicked() { _forward("bClicked"); ctrlBClicked() }
    function xClicked() { _forward("xClicked"); ctrlXClicked() }
    function yClicked() { _forward("yClicked"); ctrlYClicked() }
    function lbClicked() { _forward("lbClicked"); ctrlLBClicked() }
    function rbClicked() { _forward("rbClicked"); ctrlRBClicked() }
    function ltPressed(value) { _forward("ltPressed", value); ctrlLTPressed(value) }
    function rtPressed(value) { _forward("rtPressed", value); ctrlRTPressed(value) }
    function ltReleased() { _forward("ltReleased"); ctrlLTReleased() }
    function rtReleased() { _forward("rtReleased"); ctrlRTReleased() }
    function nextNavItem() {
        var group = getCurrentNavGroup()
        if (group)
            group.highlightNext()
    }
    function prevNavItem() {
        var group = getCurrentNavGroup()
        if (group)
            group.highlightPrev()
    }
    function enterInnerNavGroup(group) {
        if (nav_innerGroup)
            exitInnerNavGroup()
        _deactivate(getCurrentNavGroup())
        nav_innerGroup = group
        group.active = true
        group.setCurrentItem()
    }
    function exitInnerNavGroup() {
        if (!nav_innerGroup)
            return
        _deactivate(nav_innerGroup)
        nav_innerGroup = null
        var group = getCurrentNavGroup()
        if (group) {
            group.active = true
            group.enableCurrentItem()
        }
    }
    // Depth first: a child's own children before the next child's.
    function getElementByName(object, name) {
        if (!object)
            return null
        var children = object.children
        for (var i = 0; i < children.length; ++i) {
            if (children[i].objectName === name)
                return children[i]
            var found = getElementByName(children[i], name)
            if (found)
                return found
        }
        return null
    }

    Component.onCompleted: inited()
}
