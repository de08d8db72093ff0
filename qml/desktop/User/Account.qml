import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Buttons" as Buttons
import "../../Common/Colors.js" as Colors

// The account tab: the profile or its form, the password popup, the avatar editor and the
// subscriptions with their plans' details.
Item {
    id: account

    property var page
    readonly property var cpp: page.cppPage
    readonly property var user: page.jUser
    readonly property var months: [GTexts.Txt_Global_Januar, GTexts.Txt_Global_Februar, GTexts.Txt_Global_March,
        GTexts.Txt_Global_April, GTexts.Txt_Global_May, GTexts.Txt_Global_June, GTexts.Txt_Global_July,
        GTexts.Txt_Global_August, GTexts.Txt_Global_September, GTexts.Txt_Global_October,
        GTexts.Txt_Global_November, GTexts.Txt_Global_December]
    readonly property var genders: [["male", GTexts.Txt_User_Man], ["female", GTexts.Txt_User_Woman],
        ["nonbinary", GTexts.Txt_User_NonBinary]]

    function birthday() {
        if (!user.yearOfBirth || !user.monthOfBirth || !user.dayOfBirth)
            return page._t(GTexts.Txt_User_AmIEvenBorn)
        return new Date(user.yearOfBirth, user.monthOfBirth - 1, user.dayOfBirth)
            .toLocaleDateString(cppConf.currLocale, Locale.LongFormat)
    }
    function genderText(value) {
        for (var i = 0; i < genders.length; ++i)
            if (genders[i][0] === value)
                return page._t(genders[i][1])
        return page._t(GTexts.Txt_User_WhoAmI)
    }

    Common.Text {
        id: heading
        y: 40
        text: page._t(GTexts.Txt_User_MyAccount)
        font.pixelSize: 28
        useMedium: true
    }

    Item {
        id: infoPanel
        objectName: "user.infoPanel"
        anchors.top: heading.bottom
        anchors.topMargin: 30
        width: parent.width - 40
        height: 200
        opacity: cpp.userInfoPanel === 0 ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 300 } }

        RoundAvatar {
            id: infoAvatar
            source: account.user.avatar || ""
        }
        Column {
            anchors.left: infoAvatar.right
            anchors.leftMargin: 24
            spacing: 8
            Common.Text { objectName: "user.info.name"; text: account.user.name || ""; font.pixelSize: 20; useMedium: true }
            Common.Text { text: account.user.email || ""; color: Colors.colorTextSubtext }
            Common.Text { objectName: "user.info.birthday"; text: account.birthday(); color: Colors.colorTextSubtext }
            Common.Text { objectName: "user.info.gender"; text: account.genderText(account.user.gender || ""); color: Colors.colorTextSubtext }
        }
        Row {
            anchors.right: parent.right
            spacing: 16
            Buttons.Blue {
                objectName: "user.editButton"
                simple: true
                height: 40
                text: account.page._t(GTexts.Txt_User_EditProfile)
                onClicked: account.cpp.editUserClicked()
            }
            Buttons.Blue {
                objectName: "user.changePassButton"
                simple: true
                height: 40
                text: account.page._t(GTexts.Txt_User_ChangePassword).toUpperCase()
                onClicked: changePass.open()
            }
        }
    }

    AccountEditPanel {
        id: editPanel
        objectName: "user.editPanel"
        anchors.top: heading.bottom
        anchors.topMargin: 30
        width: parent.width - 40
        account: account
        opacity: cpp.userInfoPanel === 1 ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 300 } }
        onSaved: allSet.show(account.page._t(GTexts.Txt_User_AllChangesSaved))
        onAvatarClicked: avatarEditor.open(account.user.avatar || "")
    }

    Subscriptions {
        anchors.top: infoPanel.bottom
        anchors.topMargin: 20
        width: parent.width - 40
        visible: cpp.userInfoPanel === 0
        page: account.page
        onPlanDetailsClicked: subsPlan.open(sub)
    }

    // The plan's details over a scrim on the whole page: nothing under them takes a click,
    // and a click beside them closes them.
    Rectangle {
        objectName: "user.subsPlan.scrim"
        parent: account.page
        anchors.fill: parent
        z: 20
        visible: subsPlan.visible
        color: Colors.backgroundBlack70
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onClicked: subsPlan.close()
        }
    }
    SubsPlan {
        id: subsPlan
        parent: account.page
        z: 21
        page: account.page
    }

    ChangePass {
        id: changePass
        page: account.page
        onChanged: allSet.show(account.page._t(GTexts.Txt_User_PasswordHasBeenChanged))
    }

    AvatarEditor {
        id: avatarEditor
        page: account.page
    }

    AllSet {
        id: allSet
        objectName: "user.allSet"
        title: account.page._t(GTexts.Txt_User_AllSet)
    }
}
