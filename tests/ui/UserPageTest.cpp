/*
 * Drives the account page in a real window against a scripted REST peer and checks both sides: the
 * requests that left and the state the page then shows. The fixture signs in, scripts the account
 * answers and shows the page, so a test starts with Mira's account loaded. Tests find items by
 * name, click or type, let the work settle, then read the peer's recorded requests and the page's
 * properties. A reply has to be scripted before the action that asks for it, and the peer cleared
 * just before that action, or older requests mix into the check.
 */
#include "PageFixture.h"
#include "common/GuiGaps.h"
#include "common/QuickItems.h"

#include "base/Settings.h"
#include "controllers/ModalsController.h"
#include "controllers/SettingsController.h"
#include "events/XKeys.h"
#include "events/shortcuts/Sequence.h"
#include "events/shortcuts/Shortcuts.h"
#include "ui/pages/UserPage.h"
#include "view/AudioDevicesModel.h"
#include "view/AudioModel.h"
#include "view/Navigation.h"
#include "view/SettingsModel.h"
#include "view/UserView.h"

#include <QColor>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>

#include <linux/input-event-codes.h>

namespace {

using Core::Events::Shortcuts::ShortcutID;
using VtrlUI::Pages::UserPage;

// The tests compare against these values: the form must open with this name, day 14 must be row 13
// of the day list, and a save must send the birth date and gender back unchanged.
const QByteArray cUser = R"({"data":{"name":"Mira","email":"mira@example.com","avatar":"",
    "yearOfBirth":1990,"monthOfBirth":2,"dayOfBirth":14,"gender":"female","possibility":true}})";
// Session 1 is the current one and so gets no close button. Session 7 is the one the tests close,
// and the card of session 9, the last in the list, is waited for as a sign that the cards exist.
const QByteArray cSessions = R"({"data":[
    {"sessionId":1,"platform":"Vantrelium for Mac","ip":"10.0.0.1","city":"Lyon","country":"FR","createdAt":"today","currentSession":true},
    {"sessionId":7,"platform":"Browser","ip":"10.0.0.7","city":"Oslo","country":"NO","createdAt":"monday","currentSession":false},
    {"sessionId":9,"platform":"TV","ip":"10.0.0.9","city":"Rome","country":"IT","createdAt":"sunday","currentSession":false}]})";

// Holds what the tests share: the page under test, the path the fake file picker hands out and the
// filters it was asked for.
class UserPageTest : public PageFixture
{
protected:
    // The order matters: tokens and replies are in place before the page is shown, because showing
    // it sends the account requests, and a signed-out page sends none.
    void SetUp() override
    {
        PageFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the lines below would go on with a fixture that is half built.
        ASSERT_FALSE(HasFatalFailure());
        // The window's own context objects that the page reaches only on a click.
        pageWindow->context()->setContextProperty(QStringLiteral("modalsCtrl"), controller->modalsCtrl());
        page = qobject_cast<UserPage*>(pages->page(VtrlUI::User));
        ASSERT_NE(page, nullptr);
        // Stands in for the system's file dialog, which a test could not answer. The lambda reads
        // the path when it is called, so a test may set it at any time before the upload click.
        page->setFilePicker([this](const QString&, const QString& filter) {
            pickerFilters << filter;
            return picked;
        });
        controller->sender()->setTokens("user-access", "user-data", "user-refresh");
        // Has to be the same string as the first token given to the sender above, as the account
        // requests carry that one.
        peer.requireAccessToken("user-access");
        peer.script("GET", "/user", Peers::RestPeer::Reply::of(200, cUser));
        peer.script("GET", "/user/sessions", Peers::RestPeer::Reply::of(200, cSessions));
        peer.script("GET", "/payments/subscriptions/active", Peers::RestPeer::Reply::of(200, R"({"data":[]})"));
        pages->showPage(VtrlUI::User);
        settle();
        // Waits for the name itself and not just for the tasks to end, so that no test opens the
        // edit form before the account has reached the view.
        ASSERT_TRUE(TestEnv::waitUntil([&] { return user->view()->jsonUser().contains("Mira"); }, 10000));
    }

    // Call after an action that starts a request. The page's tasks end first, and the short
    // settling after them lets their results reach the items before the test looks at them.
    void settle()
    {
        page->waitForTasks();
        TestEnv::settle(50);
    }

    // Searches anew on each call, so it also finds items created since the last one, such as the
    // device cards after a reload. It gives nullptr for a name that is not there, which some tests
    // rely on.
    QQuickItem* named(const QString& name) const
    {
        return TestEnv::findItem(pages->page(VtrlUI::User)->qmlPage(), name);
    }

    // Visible and done fading in.
    static bool shown(QQuickItem* item)
    {
        // Covers hidden parents too, since Qt Quick reports an item under an invisible parent as
        // invisible. The item must not be null.
        if (!item->isVisible())
            return false;
        // An item's opacity does not include that of its parents, so the whole chain is walked. A
        // button at 1.0 inside a popup that has faded in to 0.4 does not count as shown.
        for (QQuickItem* up = item; up; up = up->parentItem())
            if (up->opacity() < 1.0)
                return false;
        return true;
    }

    // A real click at the item's centre, once it is scrolled into view.
    void click(const QString& name)
    {
        // The ASSERTs here return from this helper only. The calling test carries on after a
        // failed click, with the failure recorded under the item's name.
        QQuickItem* target = named(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        ASSERT_TRUE(TestEnv::waitUntil([&] { return shown(target); }, 3000)) << name.toStdString();
        // Only the nearest scrolling parent is moved; the break leaves outer ones where they are.
        for (QQuickItem* up = target->parentItem(); up; up = up->parentItem()) {
            if (up->inherits("QQuickFlickable")) {
                // This position is relative to the visible area, so the current scroll offset is
                // added to get the place in the content. With contentY 100 and the item at 350,
                // the new offset is 100 + 350 - 20 = 430, which puts the item 20 below the top
                // edge. Near the start of the content the result is held at 0.
                const QPointF inView = target->mapToItem(up, QPointF(0, 0));
                const qreal contentY = up->property("contentY").toReal();
                up->setProperty("contentY", qMax<qreal>(0, contentY + inView.y() - 20));
                TestEnv::settle(30);
                break;
            }
        }
        // Computed after the scrolling, which has just moved the item. A centre taken earlier
        // would send the click to whatever now lies there.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(pageWindow->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        TestEnv::settle(30);
    }
    // Enters text as a user would, but without key events. The named item is a wrapper whose
    // "input" property holds the actual editor.
    void type(const QString& field, const QString& text)
    {
        QQuickItem* item = named(field);
        ASSERT_NE(item, nullptr) << field.toStdString();
        ASSERT_TRUE(TestEnv::waitUntil([&] { return shown(item); }, 3000)) << field.toStdString();
        QObject* input = qvariant_cast<QObject*>(item->property("input"));
        ASSERT_NE(input, nullptr);
        input->setProperty("text", text);
        // Setting the text from code does not emit textEdited, which Qt Quick keeps for edits by
        // the user, so it is raised by hand. Handlers that react to typing, such as the one that
        // clears an error, depend on it.
        QMetaObject::invokeMethod(input, "textEdited");
    }
    // Visibility is part of the test because the text alone could be left over from a dialog
    // already closed.
    bool dialogShows(const QString& text) const { return dialogs->visible() && dialogs->text() == text; }
    QString textOf(const QString& name) const
    {
        // A missing item yields a text of its own rather than an empty one, so a check that a
        // field is empty fails when the field is not there at all.
        QQuickItem* item = named(name);
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }

    UserPage* page = nullptr;
    // Set by a test before it clicks upload. The file must exist by then if the picture is to
    // load.
    QString picked;
    QStringList pickerFilters;
};

// Gives the content of the first part with that name. The marker for a missing part keeps it apart
// from one that was sent empty.
QByteArray partOf(const Peers::RestPeer::Request& request, const QByteArray& name)
{
    for (const auto& part : request.parts)
        if (part.name == name)
            return part.content;
    return "<absent>";
}

// Runs the same edit against three answers. Each round has to leave the form closed, because the
// next one starts by clicking the edit button.
TEST_F(UserPageTest, TheProfileFormSendsItsValuesAndSaysWhatTheServiceAnswered)
{
    struct Case
    {
        const char* what;
        Peers::RestPeer::Reply reply;
        // Whether the "all set" mark is expected after the save.
        bool answer;
        // 1 while the form is still open, 0 once the account panel is back. A success that carries
        // a message keeps the form open until its dialog is answered.
        int panelAfter;
        // Empty means that the error line must be hidden as well, not just blank.
        QString error;
        QString dialog;
    };
    const Case cases[] = {
        {"saved", Peers::RestPeer::Reply::of(200, R"({"data":{}})"), true, 0, {}, {}},
        {"saved with a word",
         Peers::RestPeer::Reply::of(200, R"({"data":{"message":"Check your mail"}})"),
         false,
         1,
         {},
         QStringLiteral("Check your mail")},
        {"refused",
         Peers::RestPeer::Reply::of(422, R"({"error_code":1,"error_message":"Name taken"})"),
         false,
         1,
         QStringLiteral("Name taken"),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer.script("PATCH", "/user", c.reply);
        peer.clear();
        // Hidden by hand, so that a mark left from the "saved" round cannot pass for one in a
        // later round.
        named(QStringLiteral("user.allSet"))->setVisible(false);
        click(QStringLiteral("user.editButton"));
        ASSERT_EQ(page->userInfoPanel(), 1);
        ASSERT_TRUE(TestEnv::waitUntil([&] { return shown(named(QStringLiteral("user.edit.name"))); }, 3000));
        // Still the old name in later rounds: the scripted GET answer does not change when a save
        // is accepted.
        EXPECT_EQ(textOf(QStringLiteral("user.edit.name")), QStringLiteral("Mira"));
        type(QStringLiteral("user.edit.name"), QStringLiteral("Mira Nova"));
        click(QStringLiteral("user.edit.save"));
        settle();
        // Only the first request is examined, so a reload on the same route after the save does
        // not disturb the check.
        const QList<Peers::RestPeer::Request> sent = peer.requests("/user");
        ASSERT_FALSE(sent.isEmpty());
        // The service reads and writes different key styles: yearOfBirth in the account becomes
        // year_of_birth here. The fields that were not touched are sent along with the new name.
        const QJsonObject body = QJsonDocument::fromJson(sent.first().body).object();
        EXPECT_EQ(sent.first().method, "PATCH");
        EXPECT_EQ(body.value("name").toString(), QStringLiteral("Mira Nova"));
        EXPECT_EQ(body.value("gender").toString(), QStringLiteral("female"));
        EXPECT_EQ(body.value("day_of_birth").toInt(), 14);
        EXPECT_EQ(body.value("month_of_birth").toInt(), 2);
        EXPECT_EQ(body.value("year_of_birth").toInt(), 1990);
        EXPECT_EQ(page->userInfoPanel(), c.panelAfter);
        EXPECT_EQ(page->userError(), c.error);
        EXPECT_EQ(named(QStringLiteral("user.edit.error"))->isVisible(), !c.error.isEmpty());
        EXPECT_EQ(named(QStringLiteral("user.allSet"))->isVisible(), c.answer);
        if (!c.dialog.isEmpty()) {
            EXPECT_TRUE(dialogShows(c.dialog));
            dialogs->buttonClicked(0);
            EXPECT_EQ(page->userInfoPanel(), 0) << "the form closes with the dialog's button";
        } else if (!c.answer) {
            // Changed: cancelling asks first, discarding closes.
            click(QStringLiteral("user.edit.cancel"));
            EXPECT_TRUE(named(QStringLiteral("user.edit.discardPopup"))->isVisible());
            click(QStringLiteral("user.edit.discard"));
        }
        EXPECT_EQ(page->userInfoPanel(), 0);
        // The next round clicks in this panel and the screenshot shows it, so the fade has to be
        // over first.
        ASSERT_TRUE(TestEnv::waitUntil([&] { return shown(named(QStringLiteral("user.infoPanel"))); }, 3000));
        screenshot(QStringLiteral("user-account-") + QString::fromLatin1(c.what).replace(' ', '-'));
    }
    // Unchanged: cancel closes at once.
    click(QStringLiteral("user.editButton"));
    click(QStringLiteral("user.edit.cancel"));
    EXPECT_EQ(page->userInfoPanel(), 0);
    EXPECT_FALSE(named(QStringLiteral("user.edit.discardPopup"))->isVisible());
}

// Shown again it reads the account anew; shown while signed out it asks nothing, so no
// refused session signs anyone out.
TEST_F(UserPageTest, EveryShowingRefreshesTheAccountOnlyWhileSignedIn)
{
    // Signed in comes first, because the tokens are not restored once they are reset.
    for (const bool signedIn : {true, false}) {
        SCOPED_TRACE(signedIn);
        if (!signedIn)
            controller->sender()->resetTokens();
        // Leaving for another page makes the next call a new showing. The peer is cleared only
        // after the home page has settled, to keep its late requests out of the list.
        pages->showPage(VtrlUI::Home);
        settle();
        peer.clear();
        pages->showPage(VtrlUI::User);
        settle();
        // The home page's own requests aside.
        const QStringList account{"/user", "/user/sessions", "/payments/subscriptions/active"};
        QStringList routes;
        for (const Peers::RestPeer::Request& request : peer.requests())
            if (account.contains(QString::fromLatin1(request.route)))
                routes << QString::fromLatin1(request.route);
        // Compares order and number too: signed in, each of the three routes must be asked exactly
        // once and in this sequence.
        EXPECT_EQ(routes, signedIn ? account : QStringList{}) << routes.join(' ').toStdString();
    }
}

TEST_F(UserPageTest, TheDayListFollowsTheMonthAndTheYear)
{
    click(QStringLiteral("user.editButton"));
    QQuickItem* day = named(QStringLiteral("user.edit.day"));
    QQuickItem* month = named(QStringLiteral("user.edit.month"));
    QQuickItem* year = named(QStringLiteral("user.edit.year"));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return shown(day); }, 3000));
    // Rows count from 0, so the 14th is row 13.
    EXPECT_EQ(day->property("currentIndex").toInt(), 13);
    screenshot(QStringLiteral("user-account-edit"));
    // The year list starts at this year and runs backwards, so a year's row is its distance from
    // it. If the first year were 2010, the year 2000 would be row 10.
    const int firstYear = QDate::currentDate().year() - 12;
    // Setting the index from code does not count as a choice by the user, so the signal that
    // normally follows a choice is raised here as well.
    const auto choose = [](QQuickItem* combo, int index) {
        combo->setProperty("currentIndex", index);
        QMetaObject::invokeMethod(combo, "activated", Q_ARG(int, index));
    };
    struct Case
    {
        // The day selected beforehand, the length of the list afterwards and the day that must
        // then be selected. Days count from 1 here, unlike the rows.
        int year, month, dayBefore, days, dayAfter;
    };
    // A day that still exists is kept, and one that does not falls back to the 1st: the 29th
    // survives February 2000, a leap year, but not February 1999 with its 28 days, and the 31st is
    // lost in April and kept in December.
    for (const Case& c :
         {Case{2000, 2, 29, 29, 29}, Case{1999, 2, 29, 28, 1}, Case{1990, 4, 31, 30, 1}, Case{1990, 12, 31, 31, 31}}) {
        SCOPED_TRACE(c.year * 100 + c.month);
        // January first, so that there are 31 rows to pick the starting day from. After the
        // February case a 31st could not be selected. The year is changed while January is still
        // set, so only the last step can shorten the list.
        choose(month, 0);
        day->setProperty("currentIndex", c.dayBefore - 1);
        choose(year, firstYear - c.year);
        choose(month, c.month - 1);
        EXPECT_EQ(day->property("count").toInt(), c.days);
        EXPECT_EQ(day->property("currentIndex").toInt() + 1, c.dayAfter);
    }
}

TEST_F(UserPageTest, ThePasswordChangeSendsTheThreeFieldsAndShowsARefusal)
{
    // The refusal runs first and leaves the popup open, so that round closes it itself before the
    // accepted one clicks the button again.
    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        peer.script("POST", "/user/password/change",
                    accepted ? Peers::RestPeer::Reply::of(200, R"({"data":{}})")
                             : Peers::RestPeer::Reply::of(422, R"({"error_code":3,"error_message":"Wrong password"})"));
        peer.clear();
        named(QStringLiteral("user.allSet"))->setVisible(false);
        click(QStringLiteral("user.changePassButton"));
        type(QStringLiteral("user.pass.old"), QStringLiteral("old-secret"));
        type(QStringLiteral("user.pass.new"), QStringLiteral("new-secret"));
        type(QStringLiteral("user.pass.confirm"), QStringLiteral("new-secret"));
        click(QStringLiteral("user.pass.save"));
        settle();
        const QList<Peers::RestPeer::Request> sent = peer.requests("/user/password/change");
        // Exactly one: a doubled save would send the change twice.
        ASSERT_EQ(sent.size(), 1);
        const QByteArray body = sent.first().body;
        const QJsonObject fields = QJsonDocument::fromJson(sent.first().body).object();
        EXPECT_EQ(fields.value("old_password").toString(), QStringLiteral("old-secret"));
        EXPECT_EQ(fields.value("new_password").toString(), QStringLiteral("new-secret"));
        EXPECT_EQ(fields.value("new_password_confirmation").toString(), QStringLiteral("new-secret"));
        EXPECT_EQ(page->passError(), accepted ? QString() : QStringLiteral("Wrong password"));
        // Only an accepted change closes the popup; a refusal leaves it open with its error.
        EXPECT_EQ(named(QStringLiteral("user.passPopup"))->isVisible(), !accepted);
        EXPECT_EQ(named(QStringLiteral("user.allSet"))->isVisible(), accepted);
        if (!accepted) {
            screenshot(QStringLiteral("user-password-refused"));
            // A keystroke clears the error; closing forgets the fields.
            type(QStringLiteral("user.pass.old"), QStringLiteral("old-secret2"));
            EXPECT_TRUE(page->passError().isEmpty());
            // Closed by a direct call, since this round has no accepted answer that would do it.
            QMetaObject::invokeMethod(named(QStringLiteral("user.passPopup")), "close");
            EXPECT_TRUE(textOf(QStringLiteral("user.pass.old")).isEmpty());
        }
    }
}

TEST_F(UserPageTest, OnlyAPictureTheUserChoseOrTheServiceGaveIsUploaded)
{
    QTemporaryDir dir;
    picked = dir.filePath(QStringLiteral("me.png"));
    // The sides differ on purpose, so that a crop with its axes swapped gives other numbers.
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picked));
    // A real, readable picture, so that when it is turned down later the reason can only be that
    // it was not picked.
    const QString other = dir.filePath(QStringLiteral("other.png"));
    ASSERT_TRUE(image.save(other));

    click(QStringLiteral("user.editButton"));
    click(QStringLiteral("user.edit.avatar"));
    ASSERT_TRUE(named(QStringLiteral("user.avatarEditor"))->isVisible());
    click(QStringLiteral("user.avatar.upload"));
    EXPECT_EQ(pickerFilters, QStringList{QStringLiteral("Image files (*.jpg *.jpeg *.png *.gif)")});
    QQuickItem* picture = named(QStringLiteral("user.avatar.picture"));
    EXPECT_EQ(picture->property("source").toUrl(), QUrl::fromLocalFile(picked));
    // 1 is the Ready status of a Qt Quick Image. The crop is worked out from the picture's size,
    // which is known only once it has loaded.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return picture->property("status").toInt() == 1; }, 5000));
    screenshot(QStringLiteral("user-avatar-editor"));
    QFile file(picked);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file must be sent byte for byte. The crop travels beside it as separate fields and is
    // not applied to the picture.
    const QByteArray bytes = file.readAll();
    peer.clear();
    click(QStringLiteral("user.avatar.save"));
    settle();
    QList<Peers::RestPeer::Request> sent = peer.requests("/user/upload/avatar");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(partOf(sent.first(), "avatar"), bytes);
    // The crop is a square as wide as the shorter side, min(300, 200) = 200, in pixels of the
    // picture and not of the screen. Centred, it leaves (300 - 200) / 2 = 50 at the left and (200
    // - 200) / 2 = 0 at the top.
    EXPECT_EQ(partOf(sent.first(), "width"), "200");
    EXPECT_EQ(partOf(sent.first(), "height"), "200");
    // The centred circle over a 3:2 picture leaves a sixth of its width on the left.
    EXPECT_EQ(partOf(sent.first(), "padding_x"), "50");
    EXPECT_EQ(partOf(sent.first(), "padding_y"), "0");

    // A file the user never chose here goes nowhere; a chosen one that vanished is a warning.
    peer.clear();
    // Calls the page directly, because the editor offers no way to name a file that was not
    // picked. The refusal is silent: no request and no dialog.
    page->saveAvatar(QUrl::fromLocalFile(other).toString(), 200, 200, 0, 0);
    EXPECT_TRUE(peer.requests("/user/upload/avatar").isEmpty());
    EXPECT_FALSE(dialogs->visible());
    // The path is still one the user chose, so this time the missing file is what stops the
    // upload, and the user is told.
    ASSERT_TRUE(QFile::remove(picked));
    page->saveAvatar(QUrl::fromLocalFile(picked).toString(), 200, 200, 0, 0);
    EXPECT_TRUE(peer.requests("/user/upload/avatar").isEmpty());
    EXPECT_TRUE(dialogShows(TextsManager::_gTexts->get(GTexts::Txt_Cpp_PleaseChooseNewAvatar)));
    dialogs->buttonClicked(0);

    // The service's random picture goes as its address, crop suffix and all cut off, and
    // cannot be moved.
    const QByteArray random = "https://localhost/img/random.png";
    // The random picture comes from the same route as an upload, so this one reply serves both
    // clicks. The address in it carries a crop suffix, which the page must remove.
    peer.script("POST", "/user/upload/avatar",
                Peers::RestPeer::Reply::of(200, R"({"data":{"avatar":")" + random + R"(?crop=1,-2,30,30"}})"));
    click(QStringLiteral("user.edit.avatar"));
    click(QStringLiteral("user.avatar.random"));
    settle();
    EXPECT_EQ(picture->property("source").toUrl(), QUrl(QString::fromLatin1(random)));
    EXPECT_FALSE(named(QStringLiteral("user.avatar.slider"))->isEnabled());
    // The click on the random button has itself posted to this route, so without the clearing
    // there would be two requests to count.
    peer.clear();
    click(QStringLiteral("user.avatar.save"));
    settle();
    sent = peer.requests("/user/upload/avatar");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(partOf(sent.first(), "avatar_url"), random);
    // The picture already lies with the service, so only its address is sent and no file content.
    EXPECT_EQ(partOf(sent.first(), "avatar"), "<absent>");
    peer.clear();
    // An address that the service did not give is turned down just like an unpicked file.
    page->saveAvatar(QStringLiteral("https://elsewhere.example/x.png"), 10, 10, 0, 0);
    EXPECT_TRUE(peer.requests("/user/upload/avatar").isEmpty());
}

TEST_F(UserPageTest, ClosingADeviceOrAllOthersTellsTheServiceAndReloadsTheList)
{
    click(QStringLiteral("user.menu.1"));
    // The cards appear only after the session list has arrived. Waiting for one of them also gives
    // the next check its meaning, since before that no card would have a button.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return named(QStringLiteral("user.devices.close.7")) != nullptr; }, 5000));
    EXPECT_EQ(named(QStringLiteral("user.devices.close.1")), nullptr) << "this client's card has no close button";
    screenshot(QStringLiteral("user-devices"));
    struct Case
    {
        QString control;
        QByteArray route;
    };
    // One device is closed by its id in the path, the rest by a DELETE on the bare route. The
    // scripted list does not shrink, so the second round still finds other devices to close.
    for (const Case& c : {Case{QStringLiteral("user.devices.close.7"), "/user/sessions/7"},
                          Case{QStringLiteral("user.devices.closeAll"), "/user/sessions"}}) {
        peer.clear();
        click(c.control);
        settle();
        const QList<Peers::RestPeer::Request> sent = peer.requests();
        // At least two requests, in this order: the list must be read after the DELETE, or it
        // could still show the closed device.
        ASSERT_GE(sent.size(), 2);
        EXPECT_EQ(sent[0].method, "DELETE");
        EXPECT_EQ(sent[0].route, c.route);
        EXPECT_EQ(sent[1].method, "GET");
        EXPECT_EQ(sent[1].route, "/user/sessions");
    }
    peer.clear();
    click(QStringLiteral("user.devices.refreshBtn"));
    settle();
    EXPECT_EQ(peer.requests("/user/sessions").size(), 1);
}

// With no other device signed in, and no card for this one in the service's list, the tab
// still shows this device and says there is no other.
TEST_F(UserPageTest, WithoutOtherSessionsTheTabShowsThisDeviceAndSaysSo)
{
    click(QStringLiteral("user.menu.1"));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return named(QStringLiteral("user.devices.close.7")) != nullptr; }, 5000));
    // Checked first with other devices present, so the later check proves a change and not a text
    // that is always there.
    EXPECT_FALSE(named(QStringLiteral("user.devices.noOthers"))->isVisible());
    peer.script("GET", "/user/sessions", Peers::RestPeer::Reply::of(200, R"({"data":[]})"));
    click(QStringLiteral("user.devices.refreshBtn"));
    settle();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return named(QStringLiteral("user.devices.noOthers"))->isVisible(); }, 5000));
    EXPECT_EQ(named(QStringLiteral("user.devices.noOthers"))->property("text").toString(),
              QStringLiteral("Your account is not signed in on any other device."));
    QQuickItem* card = named(QStringLiteral("user.devices.thisDevice"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    // Gathers the texts of the whole card, so the test does not depend on which item holds the
    // label. Items without a text add an empty string, which does no harm.
    QStringList texts;
    for (QQuickItem* item : card->findChildren<QQuickItem*>())
        texts << item->property("text").toString();
    EXPECT_TRUE(texts.contains(QStringLiteral("This device"))) << texts.join('|').toStdString();
    EXPECT_FALSE(named(QStringLiteral("user.devices.closeAll"))->isVisible());
    screenshot(QStringLiteral("user-devices-alone"));
}

// The service takes five seconds over the avatar: the window keeps drawing under the page's
// spinner meanwhile, and the answer arrives.
TEST_F(UserPageTest, ASlowAvatarUploadLeavesTheWindowDrawing)
{
    QTemporaryDir dir;
    picked = dir.filePath(QStringLiteral("me.png"));
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::darkMagenta);
    ASSERT_TRUE(image.save(picked));
    // A refusal is used because it ends in a dialog, which gives the test a clear moment at which
    // the answer has arrived.
    Peers::RestPeer::Reply slow = Peers::RestPeer::Reply::of(422, R"({"error_code":1,"error_message":"Too big"})");
    slow.delayMs = 5000;
    peer.script("POST", "/user/upload/avatar", slow);
    click(QStringLiteral("user.editButton"));
    click(QStringLiteral("user.edit.avatar"));
    click(QStringLiteral("user.avatar.upload"));
    peer.clear();

    // Created after the picture has been chosen, so the earlier steps stay out of the measurement.
    TestEnv::GuiGaps gaps;
    click(QStringLiteral("user.avatar.save"));
    // Has to appear within 2 seconds, while the reply is still 3 seconds or more away, so the
    // spinner is seen during the wait.
    EXPECT_TRUE(TestEnv::waitUntil([&] { return user->pageSpinner() > 0; }, 2000));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return dialogShows(QStringLiteral("Too big")); }, 20000));
    // If the window's thread waited for the reply itself, the longest gap would come to about 5000
    // ms.
    EXPECT_LT(gaps.longest(), TestEnv::GuiGaps::cBoundMs);
    EXPECT_EQ(peer.requests("/user/upload/avatar").size(), 1);
    // Back to zero, so the failed upload has released the spinner as well.
    EXPECT_EQ(user->pageSpinner(), 0);
    dialogs->buttonClicked(0);
}

// A game controller walks the menu into the devices tab and closes a device there.
TEST_F(UserPageTest, AControllerSwitchesTheTabAndClosesADevice)
{
    using VtrlUI::Navigation::Action;
    using VtrlUI::Navigation::ActionType;
    using VtrlUI::Navigation::Command;
    using VtrlUI::Navigation::MoveDirection;
    // Actions go straight to the page, so no controller is needed. The short settling lets the
    // focus move before the next step builds on it.
    const auto move = [&](MoveDirection direction) {
        page->navigationAction(Action{Command::Move, static_cast<int>(direction), 0});
        TestEnv::settle(20);
    };
    const auto pressA = [&] {
        page->navigationAction(Action{Command::Press, static_cast<int>(ActionType::ButtonA), 1});
        TestEnv::settle(20);
    };
    // The cards exist before their tab is opened. Moving earlier could find no card to step on to.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return named(QStringLiteral("user.devices.card.9")) != nullptr; }, 5000));
    move(MoveDirection::Down);
    EXPECT_TRUE(named(QStringLiteral("user.menu.1"))->property("navFocus").toBool());
    pressA();
    // Moving changes only the focus; the tab switches on the press.
    EXPECT_EQ(page->readQmlProperty("activeTab").toInt(), 1);
    // Right leaves the menu for the tab's content, and two steps down from there reach the card of
    // session 7.
    move(MoveDirection::Right);
    move(MoveDirection::Down);
    move(MoveDirection::Down);
    EXPECT_TRUE(named(QStringLiteral("user.devices.card.7"))->property("navFocus").toBool());
    peer.clear();
    pressA();
    settle();
    const QList<Peers::RestPeer::Request> sent = peer.requests();
    ASSERT_FALSE(sent.isEmpty());
    // Pressing A on a focused card closes that device, with the same request as its close button.
    // Only the first request is checked, as a reload of the list may follow.
    EXPECT_EQ(sent.first().method, "DELETE");
    EXPECT_EQ(sent.first().route, "/user/sessions/7");
}

TEST_F(UserPageTest, EveryAdvancedRowChangesItsBitAndTheCrashRowAsksInstead)
{
    click(QStringLiteral("user.menu.2"));
    screenshot(QStringLiteral("user-settings"));
    VtrlUI::SettingsModel* settings = model->settingsModel();
    Global::Settings* store = controller->settings();
    for (const int bit : {0, 3, 6}) {
        SCOPED_TRACE(bit);
        // Read anew for each row, so the test does not depend on the default settings or on what
        // the previous round left.
        const int before = settings->advancedSettings();
        click(QStringLiteral("user.settings.advanced.%1.box").arg(bit));
        // Only this row's bit may flip. With 9 (binary 1001) and bit 3, the result is 9 ^ 8 = 1,
        // and the box, checked before, must now be clear.
        EXPECT_EQ(settings->advancedSettings(), before ^ (1 << bit));
        EXPECT_EQ(named(QStringLiteral("user.settings.advanced.%1.box").arg(bit))->property("checked").toBool(),
                  bool((before >> bit) & 1) == false);
        // Writes pending changes out now. Without it the store could still hold the old value when
        // it is read on the next line.
        controller->settingsCtrl()->flush();
        EXPECT_EQ(store->loadAdvancedSettings(), unsigned(before ^ (1 << bit)));
    }
    screenshot(QStringLiteral("user-settings-advanced"));
    const int before = settings->advancedSettings();
    click(QStringLiteral("user.settings.advanced.4.box"));
    // The click opens a question and leaves the value alone; the bit may change only after an
    // answer. The dialog is reached through the modals controller that SetUp puts into the page's
    // context.
    EXPECT_EQ(settings->advancedSettings(), before);
    EXPECT_EQ(controller->modalsCtrl()->current(), Global::ModalsController::SwitchShareCrashDialog);
}

TEST_F(UserPageTest, AShortcutIsCapturedFromRealKeysAndAConflictIsShown)
{
    XKeys keys;
    ASSERT_TRUE(keys.ok());
    // The keys go to whichever window has the focus, so nothing may be pressed until this one is
    // active.
    keys.focus(pageWindow->window()->winId());
    ASSERT_TRUE(TestEnv::waitUntil([&] { return pageWindow->window()->isActive(); }, 5000));
    click(QStringLiteral("user.menu.2"));
    Core::Events::Shortcuts::Shortcuts* shortcuts = controller->shortcuts();
    // Holds the modifier down around the tap, so the page sees both as one combination. The
    // release at the end keeps it from colouring the next key.
    const auto press = [&](int modifier, int key) {
        keys.key(modifier, true);
        keys.tap(key);
        keys.key(modifier, false);
    };

    click(QStringLiteral("user.shortcut.2"));
    EXPECT_EQ(page->activeShortcut(), 2);
    press(KEY_LEFTALT, KEY_K);
    // Enter accepts the captured keys and ends the editing, which shows as the active shortcut
    // going back to -1.
    keys.tap(KEY_ENTER);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return page->activeShortcut() == -1; }, 5000));
    // Modifier and key are packed into one number, the form in which the shortcut is also stored.
    EXPECT_EQ(shortcuts->sequence(ShortcutID::RecordClip)->forSave(), unsigned(Qt::AltModifier | Qt::Key_K));
    EXPECT_TRUE(textOf(QStringLiteral("user.shortcut.2.keys")).contains(QLatin1Char('K')));
    controller->settingsCtrl()->flush();
    EXPECT_EQ(controller->settings()->shortcut(ShortcutID::RecordClip), unsigned(Qt::AltModifier | Qt::Key_K));

    // The microphone on the same keys: marked, its keys blank, the error under the row;
    // Escape brings its own keys back.
    click(QStringLiteral("user.shortcut.3"));
    press(KEY_LEFTALT, KEY_K);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return named(QStringLiteral("user.shortcut.3.error"))->isVisible(); }, 5000));
    EXPECT_TRUE(textOf(QStringLiteral("user.shortcut.3.keys")).isEmpty());
    EXPECT_FALSE(shortcuts->sequence(ShortcutID::Microphone)->errorMessage().isEmpty());
    screenshot(QStringLiteral("user-settings-shortcut-conflict"));
    // Shift with Escape is part of a combination, not the end of the editing.
    press(KEY_LEFTSHIFT, KEY_ESC);
    // Nothing is meant to change here, so there is no condition to wait for; the pause gives the
    // keys time to arrive before the check.
    TestEnv::settle(100);
    EXPECT_EQ(page->activeShortcut(), 3);
    keys.tap(KEY_ESC);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return page->activeShortcut() == -1; }, 5000));
    // Alt+M is what the microphone had before the editing. The conflicting Alt+K must not have
    // replaced it.
    EXPECT_EQ(shortcuts->sequence(ShortcutID::Microphone)->forSave(), unsigned(Qt::AltModifier | Qt::Key_M));
    EXPECT_FALSE(named(QStringLiteral("user.shortcut.3.error"))->isVisible());

    // A second click on the row being edited gives its keys back too.
    click(QStringLiteral("user.shortcut.2"));
    press(KEY_LEFTALT, KEY_J);
    click(QStringLiteral("user.shortcut.2"));
    EXPECT_EQ(page->activeShortcut(), -1);
    // Alt+J was captured but never accepted, so the Alt+K confirmed earlier is back.
    EXPECT_EQ(shortcuts->sequence(ShortcutID::RecordClip)->forSave(), unsigned(Qt::AltModifier | Qt::Key_K));
    click(QStringLiteral("user.settings.defaultShortcuts"));
    // Alt+R is the default for this shortcut, so the reset undoes even a change that was confirmed
    // and stored.
    EXPECT_EQ(shortcuts->sequence(ShortcutID::RecordClip)->forSave(), unsigned(Qt::AltModifier | Qt::Key_R));
}

TEST_F(UserPageTest, TheDeviceComboKeepsTheCurrentDeviceAcrossAListReset)
{
    auto* audio = new VtrlUI::AudioModel(model);
    model->setAudioModel(audio);
    // The cast is not checked at run time; it holds only as long as the input list really is an
    // AudioDevicesModel.
    auto* inputs = static_cast<VtrlUI::AudioDevicesModel*>(audio->audioInDevices());
    // Each device has an id that is independent of its row. The current one, id 5, sits in row 1,
    // and the combo has to follow the id.
    inputs->updateDevices({{3, "Desk mic"}, {5, "Headset"}, {8, "Webcam"}});
    audio->setCurrAudioIn(5);
    click(QStringLiteral("user.menu.2"));
    QQuickItem* combo = named(QStringLiteral("user.settings.cbAudioInput"));
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return combo->property("currentIndex").toInt() == 1; }, 5000));
    screenshot(QStringLiteral("user-settings-audio"));
    struct Case
    {
        const char* what;
        std::vector<std::pair<unsigned, std::string>> devices;
        // The row in which id 5 is expected afterwards, or -1, no selection, once it is gone.
        int row;
    };
    // The lists build on each other: the headset is renamed, then pushed from row 1 to row 3 by
    // new neighbours, then removed. A combo that merely kept its row would show the wrong device
    // in the second case.
    const Case cases[] = {
        {"renamed in place", {{3, "Desk mic"}, {5, "Headset (2)"}, {8, "Webcam"}}, 1},
        {"moved down", {{1, "USB"}, {3, "Desk mic"}, {8, "Webcam"}, {5, "Headset (2)"}}, 3},
        {"gone", {{1, "USB"}, {3, "Desk mic"}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inputs->updateDevices(c.devices);
        ASSERT_TRUE(TestEnv::waitUntil([&] { return inputs->count() == int(c.devices.size()); }, 5000));
        // Waited for separately from the count, as the combo may take up its new row after the
        // model has its new length.
        EXPECT_TRUE(TestEnv::waitUntil([&] { return combo->property("currentIndex").toInt() == c.row; }, 5000))
            << combo->property("currentIndex").toInt();
    }
}

TEST_F(UserPageTest, TheSelectorsLanguagesHaveTheirFlagAndTheFontForTheirNames)
{
    click(QStringLiteral("user.menu.2"));
    click(QStringLiteral("user.settings.langBtn"));
    ASSERT_TRUE(named(QStringLiteral("user.langSelector"))->isVisible());
    screenshot(QStringLiteral("user-language-selector"));
    // Asks this one font directly. Ordinary text drawing would replace a missing letter from
    // another font, and the gap would go unnoticed.
    const QRawFont font = QRawFont::fromFont(QFont(QStringLiteral("Inter")));
    // Each flag is its country's: the colour at a few places of the picture (fractions of its
    // width and height), which tell a vertical tricolour from a horizontal one and find the
    // crosses and the rhombus.
    struct Spot
    {
        double x, y;
        QRgb colour;
    };
    struct Flag
    {
        // One key names three things: the cell, the picture file and the mark of the current
        // language.
        const char* key;
        std::vector<Spot> spots;
    };
    // The colours are compared exactly, so each spot has to lie well inside its field, away from
    // blended edges. In the first flag, 0.43 across at the top hits the white border beside the
    // red upright, which is itself met at 0.5.
    const std::vector<Flag> flags = {
        {"en", {{0.5, 0.5, 0xC8102E}, {0.35, 0.95, 0x012169}, {0.5, 0.05, 0xC8102E}, {0.43, 0.05, 0xFFFFFF}}},
        {"ro", {{0.15, 0.5, 0x002B7F}, {0.5, 0.5, 0xFCD116}, {0.85, 0.5, 0xCE1126}}},
        {"it", {{0.15, 0.5, 0x009246}, {0.5, 0.5, 0xFFFFFF}, {0.85, 0.5, 0xCE2B37}}},
        {"fr", {{0.15, 0.5, 0x002654}, {0.5, 0.5, 0xFFFFFF}, {0.85, 0.5, 0xCE1126}}},
        {"sv", {{0.15, 0.15, 0x006AA7}, {0.375, 0.1, 0xFECC00}, {0.9, 0.5, 0xFECC00}, {0.8, 0.85, 0x006AA7}}},
        {"ru", {{0.5, 0.15, 0xFFFFFF}, {0.5, 0.5, 0x0039A6}, {0.5, 0.85, 0xD52B1E}}},
        {"uk", {{0.5, 0.25, 0x0057B7}, {0.5, 0.75, 0xFFD700}}},
        {"es", {{0.5, 0.1, 0xAA151B}, {0.5, 0.5, 0xF1BF00}, {0.5, 0.9, 0xAA151B}}},
        {"de", {{0.5, 0.15, 0x000000}, {0.5, 0.5, 0xDD0000}, {0.5, 0.85, 0xFFCE00}}},
        {"pt_BR", {{0.05, 0.1, 0x009C3B}, {0.5, 0.2, 0xFFDF00}, {0.5, 0.62, 0x002776}}},
    };
    for (const Flag& flag : flags) {
        SCOPED_TRACE(flag.key);
        QQuickItem* cell = named(QStringLiteral("user.lang.") + QLatin1String(flag.key));
        ASSERT_NE(cell, nullptr);
        // Decoded on its own, not taken from the screen, so scaling in the selector cannot alter
        // the colours. A missing file or one that cannot be decoded gives a null image.
        const QImage picture(QStringLiteral(":/img/langs/") + QLatin1String(flag.key) + QStringLiteral(".svg"));
        ASSERT_FALSE(picture.isNull());
        for (const Spot& spot : flag.spots) {
            // The fractions stay below 1, so the truncated position is inside the picture. At a
            // width of 640, 0.375 gives column 240.
            const QColor seen = picture.pixelColor(int(spot.x * picture.width()), int(spot.y * picture.height()));
            // The mask drops the alpha byte, which the listed colours do not have: an opaque
            // 0xFFC8102E becomes 0xC8102E.
            EXPECT_EQ(seen.rgb() & 0xFFFFFF, spot.colour) << spot.x << " " << spot.y;
        }
        for (const QChar ch : cell->property("label").toString())
            EXPECT_TRUE(font.supportsCharacter(ch)) << ch.unicode();
        // Only the interface's language carries the mark.
        QQuickItem* mark = named(QStringLiteral("user.lang.current.") + QLatin1String(flag.key));
        ASSERT_NE(mark, nullptr);
        // The tests run with an English interface, so exactly that cell must show the mark, and
        // the others must keep theirs hidden.
        EXPECT_EQ(mark->isVisible(), QLatin1String(flag.key) == QLatin1String("en"));
    }
    click(QStringLiteral("user.langSelector.close"));
    EXPECT_FALSE(named(QStringLiteral("user.langSelector"))->isVisible());
}

} // namespace
