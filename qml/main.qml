import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import GTexts 1.0
import "Common" as Common
import "Common/Buttons" as Buttons
import "Common/Colors.js" as Colors
import "desktop" as Desktop
import "windowSize.js" as WindowSize

// The main window. It opens at the splash's size and shows the splash until the pages
// exist; then it takes its size and position and shows the title bar, the pages and the
// dialogs. The bar is our own (the window is frameless), as high as the video item's top
// margin; full screen keeps the ordinary flags, which keep the keyboard focus on X11.
ApplicationWindow {
    id: mainWindow
    objectName: "mainWindow"

    readonly property int titleBarHeight: 27
    readonly property bool fullScreen: visibility === Window.FullScreen

    // The user view's records as objects, parsed whenever their text changes.
    property var jUser: ({ "name": "", "avatar": "", "firstName": "", "lastName": "", "email": "",
                           "yearOfBirth": 2020, "monthOfBirth": 7, "dayOfBirth": 22, "gender": "", "phone": "",
                           "possibility": false, "socailAccounts": "" })
    property var jSubs: []
    property var jPlatformsData: []
    property var jPlatformsCB: []
    property var jPlatforms: ({})
    property var jGenresData: []
    property var jGenres: ({})
    property var jCollectionsData: []
    property var jCollections: []

    function _text(value) {
        return value === undefined || value === null ? "" : String(value)
    }
    function _parse(text, fallback) {
        try {
            return JSON.parse(text)
        } catch (e) {
            console.warn("Unreadable record from the user view")
            return fallback
        }
    }
    function _byId(list) {
        var index = {}
        for (var i = 0; i < list.length; ++i)
            index[list[i].id] = list[i]
        return index
    }
    function _readUser(text) {
        if (text !== "")
            jUser = _parse(text, jUser)
    }
    function _readSubs(text) {
        if (text !== "")
            jSubs = _parse(text, [])
    }
    function _readPlatforms(text) {
        if (text === "")
            return
        jPlatformsData = _parse(text, [])
        jPlatformsCB = jPlatformsData.filter(function (p) { return p.name !== undefined && p.name !== "" })
        jPlatforms = _byId(jPlatformsData)
    }
    function _readGenres(text) {
        if (text === "")
            return
        jGenresData = _parse(text, [])
        jGenres = _byId(jGenresData)
    }
    function _readCollections(text) {
        if (text === "") {
            jCollectionsData = []
            jCollections = []
            return
        }
        var mine = { "id": -1, "name": GTexts.texts.get(GTexts.Txt_Main_MyGames).toUpperCase() }
        jCollectionsData = [mine].concat(_parse(text, []))
        jCollections = jCollectionsData.map(function (c) { return c.name })
    }

    property string _jsonUser: _text(theUser.jsonUser)
    property string _jsonSubscriptions: _text(theUser.jsonSubscriptions)
    property string _jsonPlatforms: _text(theUser.jsonPlatforms)
    property string _jsonGenres: _text(theUser.jsonGenres)
    property string _jsonCollections: _text(theUser.jsonCollections)
    on_JsonUserChanged: _readUser(_jsonUser)
    on_JsonSubscriptionsChanged: _readSubs(_jsonSubscriptions)
    on_JsonPlatformsChanged: _readPlatforms(_jsonPlatforms)
    on_JsonGenresChanged: _readGenres(_jsonGenres)
    on_JsonCollectionsChanged: _readCollections(_jsonCollections)

    function centerWindow() {
        x = screen.virtualX + (screen.width - width) / 2
        y = screen.virtualY + (screen.height - height) / 2
        settingsModel.windowX = x
        settingsModel.windowY = y
    }
    function toggleMaximize() {
        gHelper.toggleMaximize()
    }
    // Depth first by object name.
    function getElementByName(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        var children = item.children
        for (var i = 0; i < children.length; ++i) {
            var found = getElementByName(children[i], name)
            if (found)
                return found
        }
        return null
    }
    function restoreGeometry() {
        if (cppUIModel.isTablet) {
            var available = gHelper.getAvailableSize()
            x = 0
            y = 0
            width = available.width
            height = available.height
            return
        }
        var saved = _savedPosition()
        if (saved.screen === null) {
            centerWindow()
            return
        }
        x = saved.x
        y = saved.y
    }
    // The stored position (the maximised one when the window was maximised) and the screen
    // that holds it; no screen when none was stored or that screen is gone.
    function _savedPosition() {
        gHelper.loadWindowSettings()
        var savedX = settingsModel.maximizeState ? settingsModel.maximizeX : settingsModel.windowX
        var savedY = settingsModel.maximizeState ? settingsModel.maximizeY : settingsModel.windowY
        var holder = savedX === -1 ? null : WindowSize.screenAt(Qt.application.screens, savedX, savedY)
        return { "x": savedX, "y": savedY, "screen": holder }
    }
    // The smallest window every page lays out in: small enough for a 1024-pixel screen.
    readonly property int smallestWidth: 1024
    readonly property int smallestHeight: 600
    property bool _tracking: false

    function _splashFinished() {
        var size = WindowSize.defaultSize(screen.width, screen.devicePixelRatio)
        gHelper.loadWindowSettings()
        if (settingsModel.windowWidth >= smallestWidth && settingsModel.windowHeight >= smallestHeight)
            size = { width: settingsModel.windowWidth, height: settingsModel.windowHeight }
        minimumWidth = smallestWidth
        minimumHeight = smallestHeight
        // Never larger than the screen leaves room for.
        width = Math.max(smallestWidth, Math.min(size.width, screen.desktopAvailableWidth))
        height = Math.max(smallestHeight, Math.min(size.height, screen.desktopAvailableHeight))
        gHelper.splashShown = true
        restoreGeometry()
        _tracking = true
        cppPageMgr.qmlShowPage(0)
    }
    // The normal window's place and size are what the next start opens with.
    function _track() {
        if (!_tracking || visibility !== Window.Windowed || cppUIModel.isTablet)
            return
        settingsModel.windowX = x
        settingsModel.windowY = y
        settingsModel.windowWidth = width
        settingsModel.windowHeight = height
    }
    onXChanged: _track()
    onYChanged: _track()
    onWidthChanged: _track()
    onHeightChanged: _track()

    title: cppConf.appName
    width: 400
    height: 300
    visible: true
    color: "transparent"
    flags: Qt.Window | Qt.FramelessWindowHint

    onClosing: {
        close.accepted = false
        gHelper.showExitDialog()
    }

    // The picture of a running stream is painted under the scene: nothing opaque may cover it.
    Rectangle {
        anchors.fill: parent
        color: Colors.backgroundMain
        visible: gHelper.splashShown && !(streamModel.streamPageOn && streamModel.streamStarted)
    }

    // The bar: drag to move, double-click to maximise, our own window buttons at the right.
    Rectangle {
        id: titleBar
        objectName: "titleBar"
        width: parent.width
        height: mainWindow.titleBarHeight
        color: Colors.backgroundMain
        visible: gHelper.splashShown && !(mainWindow.fullScreen && streamModel.streamPageOn)
        // Over the dialogs' veils: the window's own buttons work whatever dialog is up.
        z: 4

        MouseArea {
            anchors.fill: parent
            onPressed: {
                gHelper.startMovingWnd()
                mainWindow.startSystemMove()
            }
            onReleased: gHelper.stopMovingWnd()
            onCanceled: gHelper.stopMovingWnd()
            onDoubleClicked: mainWindow.toggleMaximize()
        }
        Common.Text {
            anchors.centerIn: parent
            text: mainWindow.title
            color: Colors.colorTextSubtext
            font.pixelSize: 12
        }
        ComboBox {
            id: languages
            objectName: "titleBar.language"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 90
            height: 23
            visible: !cppConf.isProduction
            font.pixelSize: 11
            model: ["en", "de", "es", "fr", "it", "pt_BR", "ro", "ru", "sv", "uk"]
            onActivated: gHelper.changeLocale(model[index])
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            Repeater {
                model: [
                    { "name": "minimize", "hover": Colors.backgroundHover },
                    { "name": "maximize", "hover": Colors.backgroundHover },
                    { "name": "close", "hover": Colors.colorClose }
                ]
                Rectangle {
                    objectName: "titleBar." + modelData.name
                    width: 46
                    height: mainWindow.titleBarHeight
                    color: area.containsMouse ? modelData.hover : "transparent"
                    Common.SVGImage {
                        anchors.centerIn: parent
                        width: 10
                        height: 10
                        source: "qrc:/img/window/" + modelData.name + ".svg"
                    }
                    MouseArea {
                        id: area
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            if (modelData.name === "minimize")
                                gHelper.minimizeWindow()
                            else if (modelData.name === "maximize")
                                mainWindow.toggleMaximize()
                            else
                                mainWindow.close()
                        }
                    }
                }
            }
        }
    }

    // The pages go here, one at a time; blurred under the dialogs that cover them.
    Desktop.PageHost {
        id: pageHost
        objectName: "pageTarget"
        anchors.fill: parent
        anchors.topMargin: titleBar.visible ? mainWindow.titleBarHeight : 0
        visible: gHelper.splashShown
    }
    Desktop.PageController {
        objectName: "pageController"
        pageTarget: pageHost
    }
    Desktop.PageSpinner {
        anchors.fill: pageHost
        visible: gHelper.splashShown && theUser.pageSpinnerVisible !== 0
    }
    Desktop.DialogManager {
        anchors.fill: parent
        titleBarHeight: titleBar.visible ? mainWindow.titleBarHeight : 0
        visible: gHelper.splashShown
        z: 3
    }
    Desktop.Alert {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 50
        anchors.rightMargin: 20
        z: 4
    }
    Desktop.Message {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 108
        visible: cppUIModel.message_Visible
        text: cppUIModel.messageDescription
        z: 4
    }
    Rectangle {
        objectName: "windowFrame"
        anchors.fill: parent
        color: "transparent"
        border.width: 1
        border.color: "#333843"
        visible: gHelper.splashShown && !mainWindow.fullScreen
        z: 5
    }

    Loader {
        id: splashLoader
        anchors.fill: parent
        active: !gHelper.splashShown
        z: 6
        sourceComponent: Desktop.Splash {
            onFinished: Qt.callLater(mainWindow._splashFinished)
        }
    }

    // The splash opens where the window will: on the screen of the stored position.
    Component.onCompleted: {
        var holder = _savedPosition().screen
        var target = holder !== null ? holder : screen
        x = target.virtualX + (target.width - width) / 2
        y = target.virtualY + (target.height - height) / 2
    }
}
