/*
 * Drives the changelog controller against a REST peer that serves markdown, and checks each place
 * where the result shows up. A fetch turns the text into rows of the view model, updates the
 * newest version, and may queue the dialog and record that version in the settings under the
 * user's email address. The completion signal carries the fetched text, empty after a failure, and
 * the rows may follow it a little later, so the tests wait for the signal first and then for the
 * row count. The last test loads the real QML dialog on top of the same model and queue.
 */
#include "DesktopFixture.h"
#include "base/GTexts.h"
#include "cloud/RestFixture.h"
#include "common/LogCapture.h"
#include "common/Wait.h"
#include "controllers/ChangelogController.h"
#include "view/CLModel.h"
#include "view/TextsQml.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

// What the dialog asks of the GUI's helper object (gHelper): closing goes to the controller.
class ChangelogHelper : public QObject
{
    Q_OBJECT
public:
    explicit ChangelogHelper(Controllers::ChangelogController* changelog)
        : _changelog(changelog)
    {
    }
    Q_INVOKABLE void closeChangelog() { _changelog->closeChangelog(); }

private:
    // Not owned: the controller has to outlive the helper.
    Controllers::ChangelogController* _changelog;
};

namespace {

using Global::ModalsController;

const QByteArray cRoute = "/macos/client/changelog.md";
const QByteArray cChangelog = "## [1.10.24] - 2024-05-02\n- item\n\n## [1.10.23] - 2024-04-20\n- item";

// The changelog on the REST peer as the repository's file, a signed-in user and the dialog
// queue.
class ChangelogTest : public CloudTest::RestFixture
{
protected:
    void SetUp() override
    {
        RestFixture::SetUp();
        // The tests read and write the announced version under this same address.
        host.uiModel()->user()->view()->setFrom(nlohmann::json{{"data", {{"email", "cl@example.com"}}}});
        QSettings().remove(QStringLiteral("ChangeLog"));
        changelog = std::make_unique<Controllers::ChangelogController>(&host);
        changelog->setTimeout(std::chrono::milliseconds(2000));
    }
    // The controller is destroyed first, while the peer and the base fixture it works with are
    // still up.
    void TearDown() override
    {
        changelog.reset();
        RestFixture::TearDown();
    }

    void serve(const QByteArray& text, int status = 200)
    {
        peer.script("GET", cRoute, Peers::RestPeer::Reply::of(status, text, "text/markdown"));
    }
    // The fetch with parsing, as the home page asks for it; the text that came.
    QString fetch(bool stable = true)
    {
        // The spy is attached before the fetch so that the signal can't be missed. An empty result
        // means either a failed fetch or no signal within 10 s; only the latter also fails the
        // test here.
        QSignalSpy fetched(changelog.get(), &Controllers::ChangelogController::changelogFetched);
        changelog->fetchChangeLog(stable, true);
        EXPECT_TRUE(fetched.wait(10000));
        return fetched.isEmpty() ? QString() : fetched.front().front().toString();
    }
    std::vector<std::pair<QString, bool>> shownRows()
    {
        auto* model = static_cast<VtrlUI::CLModel*>(host.uiModel()->changelogModel()->CL_Model());
        std::vector<std::pair<QString, bool>> rows;
        for (int i = 0; i < model->rowCount(); ++i) {
            const QModelIndex index = model->index(i);
            rows.emplace_back(model->data(index, VtrlUI::CLModel::TextRole).toString(),
                              model->data(index, VtrlUI::CLModel::IsTitleRole).toBool());
        }
        return rows;
    }
    QVector<ModalsController::ModalDialogIndex> dialogs() { return host.modalsCtrl()->queue(); }

    // Declared ahead of the host and the controller, so it is constructed before both and
    // destroyed after them.
    DesktopTest::ServiceSetting repository{QStringLiteral("updateRepository"),
                                           QStringLiteral("https://localhost/macos/client")};
    DesktopTest::Host host;
    std::unique_ptr<Controllers::ChangelogController> changelog;
};

TEST_F(ChangelogTest, RowsOfTheFileAndTheNewestVersionShownOncePerVersion)
{
    serve(cChangelog);
    EXPECT_EQ(fetch(), QString::fromLatin1(cChangelog));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return shownRows().size() == 6; }, 5000));
    // The file has five lines, counting the blank one between the versions; the model puts an
    // empty row in front, which makes six.
    const std::vector<std::pair<QString, bool>> expected = {
        {"", false}, {"## [1.10.24] - 2024-05-02", true}, {"- item", false},
        {"", false}, {"## [1.10.23] - 2024-04-20", true}, {"- item", false},
    };
    EXPECT_EQ(shownRows(), expected);
    EXPECT_EQ(std::string(changelog->newestVersion()), "1.10.24");
    EXPECT_EQ(dialogs(), QVector<ModalsController::ModalDialogIndex>{ModalsController::ChangelogDialog});
    EXPECT_EQ(host.settings()->getChangelogNotified(QStringLiteral("cl@example.com")), QStringLiteral("1.10.24"));
    // Takes the dialog out of the queue, so that the check for an empty queue below speaks for the
    // second fetch alone.
    changelog->closeChangelog();

    // The next visit, also after a restart, queues nothing for the same version.
    changelog = std::make_unique<Controllers::ChangelogController>(&host);
    // This controller is new and has seen no version itself; what holds the dialog back is the
    // version recorded in the settings.
    fetch();
    EXPECT_TRUE(dialogs().isEmpty());
    // The "What's new" link always opens it.
    changelog->showChangelog(false);
    EXPECT_EQ(dialogs(), QVector<ModalsController::ModalDialogIndex>{ModalsController::ChangelogDialog});
    changelog->closeChangelog();

    // A newer version than the one recorded is announced.
    host.settings()->setChangelogNotified(QStringLiteral("cl@example.com"), QStringLiteral("1.10.23"));
    fetch();
    EXPECT_EQ(dialogs(), QVector<ModalsController::ModalDialogIndex>{ModalsController::ChangelogDialog});
    EXPECT_EQ(host.settings()->getChangelogNotified(QStringLiteral("cl@example.com")), QStringLiteral("1.10.24"));
}

// "What's new" (the GUI helper's fetch) opens the dialog with the lines it fetched, once
// they came, also for a version the user has seen.
TEST_F(ChangelogTest, WhatsNewOpensTheDialogOnceTheChangelogArrived)
{
    host.settings()->setChangelogNotified(QStringLiteral("cl@example.com"), QStringLiteral("1.10.24"));
    Peers::RestPeer::Reply slow = Peers::RestPeer::Reply::of(200, cChangelog, "text/markdown");
    slow.delayMs = 300;
    peer.script("GET", cRoute, slow);
    QSignalSpy fetched(changelog.get(), &Controllers::ChangelogController::changelogFetched);
    changelog->fetchChangeLog(true, true, true);
    // The reply is held back for 300 ms, so at this point the fetch has returned but no lines have
    // come.
    EXPECT_TRUE(dialogs().isEmpty());
    ASSERT_TRUE(fetched.wait(10000));
    // The dialog is expected as soon as the signal has arrived, without further waiting, while the
    // rows get extra time.
    EXPECT_EQ(dialogs(), QVector<ModalsController::ModalDialogIndex>{ModalsController::ChangelogDialog});
    EXPECT_TRUE(TestEnv::waitUntil([&] { return shownRows().size() == 6; }, 5000));
}

TEST_F(ChangelogTest, LinesAreCutAtNinetyNineAndTitlesNeedTheirForm)
{
    // Numbers the lines from 0 and leaves out a final line end, so 99 lines end with "- change 98"
    // and add no empty last row.
    const auto lines = [](int count) {
        QByteArray text;
        for (int i = 0; i < count; ++i)
            text += (i ? "\n" : "") + QByteArray("- change ") + QByteArray::number(i);
        return text;
    };
    struct Case
    {
        const char* name;
        QByteArray text;
        int rows;
        QString last;
        std::string newest;
    };
    // Row counts include the empty row in front: 150 lines give 1 + 99 + 1 for the "..." row,
    // which is 101, and 99 lines give 100 with no such row. The Windows text gives 4, because its
    // final line end leaves an empty last row. The order of the cases matters, as one controller
    // runs them all: without a recognised title the newest version stays as it was, "0.0.0" at
    // first and "2.0.1" in the last case.
    const std::vector<Case> cases = {
        {"150 lines", lines(150), 101, QStringLiteral("..."), "0.0.0"},
        {"99 lines", lines(99), 100, QStringLiteral("- change 98"), "0.0.0"},
        {"Windows line ends", "## [2.0.1] - x\r\n- a\r\n", 4, QString(), "2.0.1"},
        {"no blank around the hyphen", "[1.2.3]-2024\n- a", 3, QStringLiteral("- a"), "2.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serve(c.text);
        fetch();
        // Neighbouring cases differ in their row count, so the rows of the previous case can't
        // satisfy this wait.
        ASSERT_TRUE(TestEnv::waitUntil([&] { return int(shownRows().size()) == c.rows; }, 5000));
        EXPECT_EQ(shownRows().back().first, c.last);
        EXPECT_FALSE(shownRows().back().second);
        for (const auto& row : shownRows())
            EXPECT_FALSE(row.first.contains(QLatin1Char('\r')));
        EXPECT_EQ(std::string(changelog->newestVersion()), c.newest);
    }
}

// A failed fetch is logged and changes nothing; the client names itself; the channel picks
// the file.
TEST_F(ChangelogTest, FailedFetchKeepsTheLinesAndTheRequestNamesTheClient)
{
    serve(cChangelog);
    fetch();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return shownRows().size() == 6; }, 5000));
    // Empties the queue, so a dialog found after the failed fetch could only come from that fetch.
    changelog->closeChangelog();
    const QList<Peers::RestPeer::Request> asked = peer.requests(cRoute);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.front().header("User-Agent").startsWith("VantreliumMacOSClient v."))
        << asked.front().header("User-Agent").toStdString();

    TestEnv::LogCapture log;
    serve("gone", 404);
    EXPECT_TRUE(fetch().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Wrong status code:  404")));
    // Rows can change after the signal, so a wrongful clearing gets time to show before the count
    // is checked.
    TestEnv::settle(50);
    EXPECT_EQ(shownRows().size(), 6u);
    EXPECT_TRUE(dialogs().isEmpty());

    // With the stable flag off the controller asks for the file under "latest"; version 9.0.0
    // appears only there, which proves which file was read.
    peer.script("GET", "/macos/client/latest/changelog.md", Peers::RestPeer::Reply::of(200, "## [9.0.0] - y"));
    fetch(false);
    EXPECT_EQ(std::string(changelog->newestVersion()), "9.0.0");
}

// A service that never answers: the GUI thread runs on and the fetch ends at its time-out,
// scaled here and in real time.
TEST_F(ChangelogTest, AStalledFetchEndsAtItsTimeOutWithoutHoldingTheGuiThread)
{
    Peers::RestPeer::Reply stall;
    stall.stall = true;
    peer.script("GET", cRoute, stall);
    struct Case
    {
        std::chrono::milliseconds timeout;
    };
    // The 10000 ms case leaves the time-out unset, so the check below also pins the controller's
    // default.
    for (const Case& c : {Case{std::chrono::milliseconds(300)}, Case{std::chrono::milliseconds(10000)}}) {
        SCOPED_TRACE(c.timeout.count());
        Controllers::ChangelogController fresh(&host);
        if (c.timeout.count() != 10000)
            fresh.setTimeout(c.timeout);
        EXPECT_EQ(fresh.timeout(), c.timeout);
        // The ticks measure whether the event loop keeps running during the fetch. At one per 20
        // ms, 300 ms has room for 15 and the test asks for 7; 10000 ms has room for 500 and it
        // asks for 250.
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(20);
        QSignalSpy fetched(&fresh, &Controllers::ChangelogController::changelogFetched);
        QElapsedTimer timer;
        timer.start();
        fresh.fetchChangeLog(true, true);
        // The call itself must return at once; the waiting happens in the event loop.
        EXPECT_LT(timer.elapsed(), 100);
        ASSERT_TRUE(fetched.wait(int(c.timeout.count()) + 5000));
        EXPECT_GE(timer.elapsed(), c.timeout.count() - 50);
        // A time-out ends with the same signal as any other fetch, with empty text.
        EXPECT_TRUE(fetched.front().front().toString().isEmpty());
        EXPECT_GE(ticks, int(c.timeout.count() / 20 / 2));
    }
}

// The dialog shows when the queue brings it to the front; it lists every line, titles in
// bold, and its OK closes it through the helper.
TEST_F(ChangelogTest, DialogShowsTheLinesAndClosesItself)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "the rig's display is needed";
    // The dialog's QML is compiled against this registration, so it comes before the component is
    // loaded.
    VtrlUI::registerTextsSingleton();
    // The changelog waits in the queue behind the dialog in front.
    host.modalsCtrl()->showDialog(ModalsController::UpdateDialog);
    serve(cChangelog);
    fetch();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return shownRows().size() == 6; }, 5000));
    EXPECT_EQ(dialogs(), (QVector<ModalsController::ModalDialogIndex>{ModalsController::UpdateDialog,
                                                                      ModalsController::ChangelogDialog}));
    ChangelogHelper helper(changelog.get());
    QQmlEngine engine;
    QQmlContext* context = engine.rootContext();
    // Bindings are evaluated while the component is created, so the names they refer to are set
    // beforehand. The helper is declared ahead of the engine and so outlives it.
    context->setContextProperty(QStringLiteral("changelogModel"), host.uiModel()->changelogModel());
    context->setContextProperty(QStringLiteral("cppUIModel"), host.uiModel());
    context->setContextProperty(QStringLiteral("gHelper"), &helper);
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.15\nimport QtQuick.Window 2.15\nimport \"qrc:/desktop\"\n"
                      "Window { width: 1280; height: 800; visible: true; color: \"black\"\n"
                      "  Changelog { anchors.fill: parent } }",
                      QUrl());
    // The test owns the window; being declared after the engine, it is destroyed before it.
    std::unique_ptr<QObject> made(component.create());
    ASSERT_TRUE(made) << component.errorString().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(made.get());
    // The changelog is the window's single child item; value(0) gives null if there is none, which
    // the next check catches.
    auto* dialog = window->contentItem()->childItems().value(0);
    ASSERT_TRUE(dialog);
    TestEnv::settle(50);
    // The update dialog is still in front, so the changelog must stay hidden although its rows are
    // there.
    EXPECT_FALSE(dialog->isVisible());
    host.modalsCtrl()->dialogClosed(ModalsController::UpdateDialog);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return dialog->isVisible() && window->isExposed(); }, 5000));
    TestEnv::settle(200);

    QList<QQuickItem*> lines;
    QQuickItem* ok = nullptr;
    QList<QQuickItem*> pending{dialog};
    // Walks the visual tree breadth first. Items made by a view are found through childItems,
    // whereas a search over QObject children can miss them.
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (item->objectName() == QLatin1String("changelogLine"))
            lines << item;
        if (item->objectName() == QLatin1String("changelogOk"))
            ok = item;
        pending << item->childItems();
    }
    ASSERT_EQ(lines.size(), 6);
    // The walk's order need not be the order on screen, so the lines are sorted by height. Index 0
    // is then the empty row, 1 the first title and 2 its item.
    std::sort(lines.begin(), lines.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    // The markdown's marks are not shown: the title reads as a version and a date, an item
    // with a bullet.
    EXPECT_EQ(lines[1]->property("text").toString(), QStringLiteral("1.10.24 \u2014 2024-05-02"));
    EXPECT_EQ(lines[2]->property("text").toString(), QStringLiteral("\u2022 item"));
    EXPECT_TRUE(lines[1]->property("font").value<QFont>().bold());
    EXPECT_FALSE(lines[2]->property("font").value<QFont>().bold());
    // Every line fits its width: long ones wrap.
    for (QQuickItem* line : lines)
        EXPECT_LE(line->property("contentWidth").toReal(), line->width() + 0.5);
    QDir().mkpath(QStringLiteral("screenshots"));
    window->grabWindow().save(QStringLiteral("screenshots/changelog.png"));

    ASSERT_TRUE(ok);
    EXPECT_EQ(host.modalsCtrl()->current(), ModalsController::ChangelogDialog);
    // Emits the button's signal directly, so the test depends on no pointer position or window
    // focus.
    QMetaObject::invokeMethod(ok, "clicked");
    // With the last dialog closed the queue is empty, which current() reports as -1.
    EXPECT_EQ(host.modalsCtrl()->current(), -1);
}

} // namespace

#include "ChangelogTest.moc"
