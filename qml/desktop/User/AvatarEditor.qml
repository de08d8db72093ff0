import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Buttons" as Buttons
import "../../Common/Colors.js" as Colors

// Picks, zooms and places a picture under the crop circle, then hands the crop to the page.
Rectangle {
    id: editor

    property var page
    property string imageSource
    property real scale: 1.0
    property bool canMove: true
    readonly property real step: 120 / 18 / 100

    function open(source) {
        setSource(source, true)
        visible = true
    }
    function setSource(source, movable) {
        imageSource = String(source).replace(/[?&]?crop=-?\d+,-?\d+,-?\d+,-?\d+$/, "")
        canMove = movable
        zoom(1.0)
        slider.value = 0
        centre()
    }
    function centre() {
        picture.x = (frame.width - picture.width) / 2
        picture.y = (frame.height - picture.height) / 2
    }
    // Keeps the circle covered by the picture.
    function clamp() {
        picture.x = Math.min(circle.x, Math.max(circle.x + circle.width - picture.width, picture.x))
        picture.y = Math.min(circle.y, Math.max(circle.y + circle.height - picture.height, picture.y))
    }
    function zoom(value) {
        scale = Math.max(1.0, Math.min(2.0, value))
        clamp()
    }
    function save() {
        var source = picture.sourceSize
        var diameter = Math.min(source.width, source.height)
        var side = diameter / scale
        var ratio = diameter / frame.height / scale
        page.cppPage.saveAvatar(imageSource, Math.round(side), Math.round(side),
                                Math.round((circle.x - picture.x) * ratio), Math.round((circle.y - picture.y) * ratio))
        visible = false
    }

    objectName: "user.avatarEditor"
    visible: false
    anchors.centerIn: parent
    width: 520
    height: 560
    radius: 8
    color: Colors.backgroundSub
    z: 10

    // The page's file picker and the random avatar answer here.
    Item {
        id: proxy
        objectName: "user.avatarProxy"
        function setImageSource(src) {
            editor.setSource(src, true)
        }
        function setRandomImageSource(src) {
            editor.setSource(src, false)
        }
    }

    Common.Text {
        id: title
        x: 30
        y: 20
        text: editor.page._t(GTexts.Txt_User_ChangeAvatar)
        font.pixelSize: 20
    }

    Item {
        id: frame
        x: 30
        y: 60
        width: parent.width - 60
        height: 340
        clip: true
        Image {
            id: picture
            objectName: "user.avatar.picture"
            source: editor.imageSource
            readonly property real baseHeight: frame.height
            readonly property real ratio: sourceSize.height > 0 ? sourceSize.width / sourceSize.height : 1
            height: baseHeight * editor.scale
            width: height * ratio
            onStatusChanged: {
                if (status === Image.Ready)
                    editor.centre()
            }
        }
        Rectangle {
            id: circle
            objectName: "user.avatar.circle"
            readonly property real diameter: Math.min(picture.width, picture.height) / editor.scale
            width: diameter
            height: diameter
            radius: diameter / 2
            x: (frame.width - diameter) / 2
            y: (frame.height - diameter) / 2
            color: "transparent"
            border.width: 2
            border.color: Colors.colorWhite
        }
        MouseArea {
            anchors.fill: parent
            enabled: editor.canMove
            drag.target: picture
            onPositionChanged: editor.clamp()
            onDoubleClicked: editor.centre()
            onWheel: editor.zoom(editor.scale + wheel.angleDelta.y / 18 / 100)
        }
    }

    Row {
        anchors.top: frame.bottom
        anchors.topMargin: 12
        x: 30
        spacing: 10
        enabled: editor.canMove
        opacity: enabled ? 1 : 0.4
        Buttons.Blue { simple: true; width: 40; height: 30; text: "-"; onClicked: editor.zoom(editor.scale - editor.step) }
        Controls.Slider {
            id: slider
            objectName: "user.avatar.slider"
            from: 0
            to: 10
            stepSize: 1
            width: 300
            onMoved: editor.zoom(1.0 + value / 10)
        }
        Buttons.Blue { simple: true; width: 40; height: 30; text: "+"; onClicked: editor.zoom(editor.scale + editor.step) }
    }

    Row {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        x: 30
        spacing: 12
        Buttons.Blue {
            objectName: "user.avatar.upload"
            simple: true
            height: 40
            text: editor.page._t(GTexts.Txt_User_UploadPic)
            onClicked: editor.page.cppPage.requestAvatarImage(proxy)
        }
        Buttons.Blue {
            objectName: "user.avatar.random"
            simple: true
            height: 40
            text: editor.page._t(GTexts.Txt_User_SetRandom)
            onClicked: editor.page.cppPage.requestAvatarRandomImage(proxy)
        }
        Buttons.Blue {
            simple: true
            height: 40
            text: editor.page._t(GTexts.Txt_Global_Cancel)
            onClicked: editor.visible = false
        }
        Buttons.Blue {
            objectName: "user.avatar.save"
            height: 40
            text: editor.page._t(GTexts.Txt_Global_Save).toUpperCase()
            enabled: editor.imageSource.length > 0
            onClicked: editor.save()
        }
    }
}
