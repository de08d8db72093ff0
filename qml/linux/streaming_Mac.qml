import QtQuick 2.15
import QtQuick.Window 2.15
import GTexts 1.0
import "../Common" as Common
import "../Common/Colors.js" as Colors

// The streaming page: the loading screen while the session starts, then the remote
// machine's picture with its strips and badges, and the in-stream overlay over it.
Page {
    id: page
    objectName: "page.streaming"
    title: "Streaming"

    readonly property bool started: built && streamModel.streamStarted
    readonly property bool fullScreen: Window.window !== null && Window.window.visibility === Window.FullScreen
    property int pictureIndex: 0
    readonly property var overlay: content.item ? content.item.overlay : null
    // Built when first shown: the stream's models and video item are needed only from then on.
    property bool built: false

    onBeforeShow: {
        if (!built)
            content.setSource("Streaming/StreamingView.qml", {"page": page})
        built = true
    }
    onHided: pictureIndex = 0
    onShowed: {
        if (cppUIModel.overlayVisible)
            overlay.navReload()
    }

    // With the overlay open the game controller moves through its settings.
    function navMove(direction) {
        if (cppUIModel.overlayVisible)
            overlay.navMove(direction)
    }
    function activateCurrentNavItem() {
        if (cppUIModel.overlayVisible)
            overlay.navActivate()
    }
    function bClicked() {
        if (cppUIModel.overlayVisible)
            streamingCtrl.closeOverlay()
    }

    Loader {
        id: content
        anchors.fill: parent
    }
}
