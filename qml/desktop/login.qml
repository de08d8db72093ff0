import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import "../Common" as Common
import "Login" as Login
import "Create" as Create

// The login page: sign-in and the forgotten password on the left, registration on the
// right, the welcome panel sliding between them.
Page {
    id: page
    objectName: "loginPage"

    // The selector exists only outside production builds; its first entry is the choice.
    readonly property string server: serverLoader.item ? serverLoader.item.currentText
                                                       : (cppPage.servers.length > 0 ? cppPage.servers[0] : "")

    // The page's own background, under everything it shows.
    Rectangle {
        anchors.fill: parent
        z: -1
        color: "#060912"
    }
    // The welcome panel follows the page object: over the registration while it is open.
    state: cppPage.createPanel !== 0 ? "create_state" : "login_state"

    Component.onCompleted: {
        if (typeof mainWnd !== "undefined" && mainWnd)
            mainWnd.centerWindow()
        cppPage.setInitialServer(server)
    }

    Item {
        id: leftPanel
        width: 420
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        visible: cppPage.panelIndex !== 2

        Login.LoginPanel {
            id: loginPanel
            objectName: "login.panel"
            anchors.centerIn: parent
            visible: cppPage.panelIndex === 0
            server: page.server
            onCreateRequested: cppPage.createAccount()
        }
        Login.ForgotPanel {
            objectName: "forgot.panel"
            anchors.centerIn: parent
            visible: cppPage.panelIndex === 1
            initialEmail: loginPanel.emailText
        }
    }

    Rectangle {
        id: rightPanel
        width: 420
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        color: "#060912"
        visible: cppPage.createPanel !== 0

        Create.CreatePanel {
            objectName: "create.panel"
            anchors.centerIn: parent
            visible: cppPage.createPanel === 1
            onBackRequested: cppPage.backToLogin()
        }
        Create.ConfirmPanel {
            objectName: "confirm.panel"
            anchors.centerIn: parent
            visible: cppPage.createPanel === 2
            onBackRequested: cppPage.backToLogin()
        }
    }

    Common.StartPanel {
        id: startPanel
        objectName: "login.startPanel"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        centerVisible: cppPage.panelIndex !== 1
        onLinkClicked: cppPage.linkClicked(index)
    }

    states: [
        State {
            name: "login_state"
            AnchorChanges {
                target: startPanel
                anchors.left: leftPanel.right
                anchors.right: page.right
            }
        },
        State {
            name: "create_state"
            AnchorChanges {
                target: startPanel
                anchors.left: page.left
                anchors.right: rightPanel.left
            }
        }
    ]
    transitions: Transition {
        AnchorAnimation { duration: 300 }
    }

    Loader {
        id: serverLoader
        objectName: "login.servers"
        active: !cppConf.isProduction
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 10
        sourceComponent: Controls.ComboBox {
            width: 300
            model: cppPage.servers
            onActivated: cppPage.setInitialServer(currentText)
        }
    }

    Common.ChatIcon {
        objectName: "login.chat"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 50
        anchors.bottomMargin: 30
        visible: typeof gHelper !== "undefined" && gHelper.helpAvailable
        onClicked: gHelper.chatClicked()
    }
}
