import QtQuick 2.15
import GTexts 1.0
import "../GCNavigation" as GCNavigation
import "Buttons" as Buttons
import "Colors.js" as Colors

// A panel of steps: title, message, an optional note with a gear, a row of icons, step
// dots and two buttons whose captions follow the step unless the owner names them.
Rectangle {
    id: dialog
    objectName: "multiStepDialog"

    property string title
    property string message
    property string additionalText
    property var icons: []
    property int iconSize: 0
    // The side whose outline is left open: 0 top, 1 left, 2 bottom, 3 right; any other closed.
    property int direction: 0
    property int currentStep: 0
    property int totalSteps: 1
    property string leftBtnText
    property string rightBtnText
    property bool backEnabled: true
    property bool customIcon: false
    property url customIconSource
    property int titlePixsize: 20
    property int messagePixsize: 16
    property int additionalPixsize: 16
    property color titleColor: Colors.colorTextMainWhite
    property color messageColor: Colors.colorTextMainWhite
    property color additionalColor: Colors.colorTextMainWhite

    readonly property bool firstStep: currentStep <= 0
    readonly property bool lastStep: currentStep >= totalSteps - 1
    readonly property string leftCaption: leftBtnText !== "" ? leftBtnText
        : GTexts.texts.get(firstStep ? GTexts.Txt_Global_Skip : GTexts.Txt_Global_Back).toUpperCase()
    readonly property string rightCaption: rightBtnText !== "" ? rightBtnText
        : GTexts.texts.get(lastStep ? GTexts.Txt_Global_Finish : GTexts.Txt_Global_Next).toUpperCase()

    signal leftBtnClicked
    signal rightBtnClicked
    signal skipClicked
    signal backClicked
    signal nextClicked
    signal closeClicked

    function pressLeft() {
        leftBtnClicked()
        if (firstStep)
            skipClicked()
        else
            backClicked()
    }
    function pressRight() {
        rightBtnClicked()
        if (lastStep)
            skipClicked()
        else
            nextClicked()
    }
    function navigationReload() {
        var items = []
        if (closeButton.visible)
            items.push(closeButton)
        items.push(leftButton)
        items.push(rightButton)
        nav.clearItems()
        for (var i = 0; i < items.length; ++i)
            items[i].navFocus = false
        nav.items = items
        nav.currentItem = items.length - 1
        rightButton.navFocus = true
    }
    function getNav() {
        return nav
    }

    width: 320
    height: content.height + 40
    radius: 10
    color: Colors.backgroundSub

    // The outline, left open on the side the owner points from.
    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: "transparent"
        border.width: 1
        border.color: Colors.colorBorderWhite
    }
    Rectangle {
        objectName: "multiStepDialog.gap"
        visible: dialog.direction >= 0 && dialog.direction <= 3
        color: dialog.color
        x: dialog.direction === 3 ? parent.width - 1 : dialog.direction === 1 ? 0 : parent.radius
        y: dialog.direction === 2 ? parent.height - 1 : dialog.direction === 0 ? 0 : parent.radius
        width: dialog.direction === 0 || dialog.direction === 2 ? parent.width - 2 * parent.radius : 1
        height: dialog.direction === 1 || dialog.direction === 3 ? parent.height - 2 * parent.radius : 1
    }

    GCNavigation.NavGroup {
        id: nav
        onItemActivated: {
            var item = getCurrentItem()
            if (item)
                item.clicked()
        }
        onBBtnClicked: dialog.pressLeft()
    }

    // The first step's picture: an astronaut over three discs, above the panel.
    Image {
        objectName: "multiStepDialog.astronaut"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.top
        anchors.bottomMargin: -40
        width: 160
        height: 160
        sourceSize: Qt.size(320, 320)
        source: "qrc:/img/tutorial/astronaut.svg"
        visible: !dialog.customIcon && dialog.firstStep
        z: -1
    }

    Rectangle {
        id: closeButton
        objectName: "multiStepDialog.close"
        property bool navFocus: false
        signal clicked
        anchors.top: parent.top
        anchors.right: parent.right
        width: 40
        height: 40
        radius: 6
        color: closeMouse.containsMouse || (navFocus && cppUIModel.controllerUsed) ? Colors.backgroundHover : "transparent"
        visible: dialog.backEnabled && !dialog.firstStep
        onClicked: dialog.closeClicked()
        SVGImage {
            anchors.centerIn: parent
            width: 10
            height: 10
            source: "qrc:/img/window/close.svg"
        }
        MouseArea {
            id: closeMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: closeButton.clicked()
        }
    }

    Column {
        id: content
        x: 20
        y: 20
        width: parent.width - 40
        spacing: 14

        SVGImage {
            objectName: "multiStepDialog.customIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            height: 60
            width: 60
            visible: dialog.customIcon
            source: dialog.customIcon ? dialog.customIconSource : ""
        }
        Text {
            objectName: "multiStepDialog.title"
            width: parent.width - (closeButton.visible ? 30 : 0)
            wrapMode: Text.WordWrap
            textFormat: Text.StyledText
            text: dialog.title
            color: dialog.titleColor
            font.pixelSize: dialog.titlePixsize
            font.weight: Font.Bold
        }
        Text {
            objectName: "multiStepDialog.message"
            width: parent.width
            wrapMode: Text.WordWrap
            textFormat: Text.StyledText
            text: dialog.message
            color: dialog.messageColor
            font.pixelSize: dialog.messagePixsize
            linkColor: Colors.colorTextAccent
            onLinkActivated: Qt.openUrlExternally(link)
            HoverHandler {
                cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
        }
        Row {
            objectName: "multiStepDialog.icons"
            spacing: 8
            visible: dialog.icons.length > 0
            Repeater {
                model: dialog.icons
                SVGImage {
                    width: dialog.iconSize
                    height: dialog.iconSize
                    source: modelData
                }
            }
        }
        Rectangle {
            objectName: "multiStepDialog.note"
            width: parent.width
            height: Math.max(note.implicitHeight, 20) + 20
            radius: 6
            color: Colors.backgroundOrange30
            visible: dialog.additionalText !== ""
            SVGImage {
                id: gear
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                source: "qrc:/img/dialogs/gear.svg"
            }
            Text {
                id: note
                x: gear.x + gear.width + 10
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - x - 10
                wrapMode: Text.WordWrap
                textFormat: Text.StyledText
                text: dialog.additionalText
                color: dialog.additionalColor
                font.pixelSize: dialog.additionalPixsize
            }
        }
        Row {
            objectName: "multiStepDialog.dots"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            visible: dialog.totalSteps > 1
            Repeater {
                model: dialog.totalSteps
                Rectangle {
                    width: index === dialog.currentStep ? 20 : 4
                    height: 4
                    radius: 2
                    color: index === dialog.currentStep ? Colors.colorAccent : Colors.colorSub60
                    Behavior on width { NumberAnimation { duration: 300 } }
                }
            }
        }
        Item {
            width: parent.width
            height: 40
            Buttons.Blue {
                id: leftButton
                objectName: "multiStepDialog.left"
                anchors.left: parent.left
                width: 120
                height: 40
                simple: true
                text: dialog.leftCaption
                onClicked: dialog.pressLeft()
            }
            Buttons.Blue {
                id: rightButton
                objectName: "multiStepDialog.right"
                anchors.right: parent.right
                width: 120
                height: 40
                text: dialog.rightCaption
                onClicked: dialog.pressRight()
            }
        }
    }
}
