import QtQuick 2.15
import GTexts 1.0
import "../../Common" as Common
import "../../Common/Buttons" as Buttons
import "../../Common/Colors.js" as Colors

// The profile form: nickname, e-mail, gender and birthday, saved together.
Item {
    id: form

    property var account
    readonly property var page: account.page
    readonly property var cpp: account.cpp
    property bool dirty: false
    readonly property int firstYear: new Date().getFullYear() - 12
    property var years: {
        var list = []
        for (var i = 0; i < 120; ++i)
            list.push(firstYear - i)
        return list
    }

    signal saved
    signal avatarClicked

    height: 460

    function daysIn(month, year) {
        return new Date(year, month, 0).getDate()
    }
    function rebuildDays() {
        var count = daysIn(monthBox.currentIndex + 1, years[Math.max(0, yearBox.currentIndex)])
        var chosen = dayBox.currentIndex + 1
        var list = []
        for (var i = 1; i <= count; ++i)
            list.push(i)
        dayBox.model = list
        dayBox.currentIndex = chosen > count ? 0 : chosen - 1
    }
    function genderIndex(value) {
        if (!value)
            return 2
        for (var i = 0; i < account.genders.length; ++i)
            if (account.genders[i][0] === value)
                return i
        return -1
    }
    // Back to what the account says.
    function restore() {
        var u = account.user
        nameField.text = u.name || ""
        emailField.text = u.email || ""
        genderBox.currentIndex = genderIndex(u.gender)
        monthBox.currentIndex = Math.max(0, (u.monthOfBirth || 1) - 1)
        yearBox.currentIndex = Math.max(0, years.indexOf(u.yearOfBirth || firstYear))
        dayBox.currentIndex = Math.max(0, (u.dayOfBirth || 1) - 1)
        rebuildDays()
        dayBox.currentIndex = Math.max(0, (u.dayOfBirth || 1) - 1)
        dirty = false
    }
    function changed() {
        dirty = true
        cpp.resetUserErrors()
    }
    function save() {
        var gender = genderBox.currentIndex >= 0 ? account.genders[genderBox.currentIndex][0] : ""
        cpp.saveUser(nameField.text, emailField.text, gender, dayBox.currentIndex + 1, monthBox.currentIndex + 1,
                     years[yearBox.currentIndex], "", "")
    }
    // The service's answer comes later; the page's spinner covers the form meanwhile.
    Connections {
        target: form.cpp || null
        function onUserSaved() {
            form.dirty = false
            form.saved()
        }
    }
    function cancel() {
        if (!dirty) {
            cpp.cancelEditClicked()
            return
        }
        cppModalDialogs.hide()
        discard.visible = true
    }

    onVisibleChanged: {
        if (visible)
            restore()
    }

    RoundAvatar {
        id: avatar
        objectName: "user.edit.avatar"
        source: account.user.avatar || ""
        onClicked: form.avatarClicked()
    }

    Column {
        anchors.left: avatar.right
        anchors.leftMargin: 24
        width: 420
        spacing: 14
        Common.InputField {
            id: nameField
            objectName: "user.edit.name"
            width: parent.width
            labelText: form.page._t(GTexts.Txt_User_Nickname)
            onInputTextChanged: form.changed()
        }
        Common.InputField {
            id: emailField
            objectName: "user.edit.email"
            width: parent.width
            labelText: form.page._t(GTexts.Txt_Login_EMail)
            onInputTextChanged: form.changed()
        }
        Common.ComboBox {
            id: genderBox
            objectName: "user.edit.gender"
            width: parent.width
            model: account.genders.map(function (g) { return form.page._t(g[1]) })
            onActivated: form.changed()
        }
        Row {
            spacing: 10
            Common.ComboBox {
                id: dayBox
                objectName: "user.edit.day"
                width: 90
                onActivated: form.changed()
            }
            Common.ComboBox {
                id: monthBox
                objectName: "user.edit.month"
                width: 180
                model: account.months.map(function (m) { return form.page._t(m) })
                onActivated: {
                    form.rebuildDays()
                    form.changed()
                }
            }
            Common.ComboBox {
                id: yearBox
                objectName: "user.edit.year"
                width: 130
                model: form.years
                onActivated: {
                    form.rebuildDays()
                    form.changed()
                }
            }
        }
        Rectangle {
            objectName: "user.edit.error"
            width: parent.width
            height: 36
            radius: 4
            visible: form.cpp.userError.length > 0
            color: "#2B1118"
            Common.Text {
                anchors.centerIn: parent
                text: form.cpp.userError
                color: Colors.colorError
            }
        }
        Row {
            spacing: 16
            Buttons.Blue {
                objectName: "user.edit.cancel"
                simple: true
                height: 40
                text: form.page._t(GTexts.Txt_Global_Cancel)
                onClicked: form.cancel()
            }
            Buttons.Blue {
                objectName: "user.edit.save"
                height: 40
                text: form.page._t(GTexts.Txt_User_SaveChanges)
                onClicked: form.save()
            }
        }
    }

    // Asks before the changes are dropped.
    Rectangle {
        id: discard
        objectName: "user.edit.discardPopup"
        visible: false
        anchors.centerIn: parent
        width: 420
        height: 200
        radius: 8
        color: Colors.backgroundSub
        z: 10
        Column {
            anchors.centerIn: parent
            spacing: 14
            Common.Text { text: form.page._t(GTexts.Txt_User_DiscardChanges); font.pixelSize: 18 }
            Common.Text { text: form.page._t(GTexts.Txt_User_AreYouSureCancel); color: Colors.colorTextSubtext }
            Row {
                spacing: 16
                Buttons.Blue {
                    simple: true
                    height: 40
                    text: form.page._t(GTexts.Txt_User_BackToEdit)
                    onClicked: discard.visible = false
                }
                Buttons.Blue {
                    objectName: "user.edit.discard"
                    height: 40
                    text: form.page._t(GTexts.Txt_User_Discard)
                    onClicked: {
                        discard.visible = false
                        form.restore()
                        form.cpp.cancelEditClicked()
                    }
                }
            }
        }
    }
}
