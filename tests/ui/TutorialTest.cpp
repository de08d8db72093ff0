#include "DialogHostFixture.h"

#include "base/Settings.h"
#include "common/LogCapture.h"
#include "controllers/ModalsController.h"
#include "controllers/Tutor.h"
#include "platform/LaunchOptions.h"
#include "ui/pages/HomePage.h"
#include "view/INavigationController.h"
#include "view/UserView.h"

#include <QScopeGuard>
#include <QSettings>

#include <vector>

namespace {

using Global::ModalsController;
using VtrlUI::Navigation::ActionType;

const QString cScenario = QStringLiteral("HomeScreen");
const char* const cEmail = "first.run@vantrelium.test";

// The home page with the main window's dialog host over it, the real dialog queue behind
// it and the GUI's helper object, signed in as one user.
class DialogHostTest : public DialogHostFixture
{
protected:
    void SetUp() override
    {
        // The home page asks the service who is signed in each time it shows.
        peer.script("GET", "/user",
                    Peers::RestPeer::Reply::of(200, QByteArray(R"({"data":{"email":")") + cEmail + R"("}})"));
        DialogHostFixture::SetUp();
        user->view()->setFrom(nlohmann::json{{"data", {{"email", cEmail}}}});
        host = pageWindow->window()->findChild<QQuickItem*>(QStringLiteral("dialogManager"));
        ASSERT_NE(host, nullptr);
        helper->setSplashShown(true);
    }

    // Within the dialog under test: the dialogs share the step panel's item names.
    QQuickItem* find(const char* name) const
    {
        return (scope ? scope : host)->findChild<QQuickItem*>(QLatin1String(name));
    }
    QString text(const char* name) const { return find(name)->property("text").toString(); }
    void click(const char* name) { QMetaObject::invokeMethod(find(name), "clicked"); }
    void press(ActionType button) { emit navigation.navigationAction(button, true); }
    static QString upper(GTexts::TextIDs id) { return TextsManager::_gTexts->get(id).toUpper(); }

    QQuickItem* host = nullptr;
    QQuickItem* scope = nullptr;
};

// Each open question is a step; the answers reach the queue together after the last one.
TEST_F(DialogHostTest, FirstRunDialogAsksWhatIsOpenAndReportsTheAnswers)
{
    enum Press {
        Right,
        Skip,
        PadA,
        PadB,
    };
    struct Case
    {
        const char* name;
        bool consentShown;
        bool latestPossible;
        std::vector<Press> presses;
        std::vector<QString> rightCaptions;
        bool consentGiven;
        bool latestShown;
    };
    const Case cases[] = {
        {"consent allowed", false, false, {Right}, {upper(GTexts::Txt_Global_Allow)}, true, false},
        {"consent skipped with B", false, false, {PadB}, {upper(GTexts::Txt_Global_Allow)}, false, false},
        {"both skipped",
         false,
         true,
         {Skip, Skip},
         {upper(GTexts::Txt_Global_Allow), upper(GTexts::Txt_Global_Upgrade)},
         false,
         true},
        {"latest alone skipped", true, true, {Skip}, {upper(GTexts::Txt_Global_Upgrade)}, false, true},
        {"consent with A, latest skipped",
         false,
         true,
         {PadA, PadB},
         {upper(GTexts::Txt_Global_Allow), upper(GTexts::Txt_Global_Upgrade)},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->settings()->setConsentShown(c.consentShown);
        model->setConsentShown(c.consentShown);
        model->setLatestAppShown(false);
        model->setIsLatestApp(false);
        model->setLatestUpdatePossible(c.latestPossible);
        controller->modalsCtrl()->showDialog(ModalsController::InitialSettingsDialog);
        QQuickItem* dialog = find("firstRunDialog");
        scope = dialog;
        ASSERT_TRUE(TestEnv::waitUntil([&] { return dialog->isVisible(); }, 5000));
        EXPECT_EQ(find("firstRunDialog.step")->width(), 420);
        EXPECT_EQ(find("multiStepDialog.dots")->isVisible(), c.presses.size() > 1);
        EXPECT_FALSE(find("multiStepDialog.close")->isVisible());
        for (size_t i = 0; i < c.presses.size(); ++i) {
            EXPECT_EQ(text("multiStepDialog.left"), upper(GTexts::Txt_Global_Skip));
            EXPECT_EQ(text("multiStepDialog.right"), c.rightCaptions[i]);
            EXPECT_EQ(controller->modalsCtrl()->current(), ModalsController::InitialSettingsDialog);
            if (c.presses.size() > 1) {
                TestEnv::settle(200);
                screenshot(QStringLiteral("first-run-%1").arg(i + 1));
            }
            switch (c.presses[i]) {
            case Right:
                click("multiStepDialog.right");
                break;
            case Skip:
                click("multiStepDialog.left");
                break;
            case PadA:
                press(ActionType::ButtonA);
                break;
            case PadB:
                press(ActionType::ButtonB);
                break;
            }
        }
        EXPECT_EQ(controller->modalsCtrl()->current(), -1);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(model->consentShown());
        if (!c.consentShown) {
            EXPECT_EQ(controller->settings()->consentGiven(), c.consentGiven);
        }
        EXPECT_EQ(model->latestAppShown(), c.latestShown);
        scope = nullptr;
    }
}

// The changelog shows when it reaches the front of the queue, and the pad's A closes it.
TEST_F(DialogHostTest, ChangelogShowsWhenItsTurnComesAndThePadClosesIt)
{
    controller->modalsCtrl()->showDialog(ModalsController::InitialSettingsDialog);
    controller->modalsCtrl()->showDialog(ModalsController::ChangelogDialog);
    QQuickItem* changelog = find("changelogDialog");
    ASSERT_TRUE(TestEnv::waitUntil([&] { return find("firstRunDialog")->isVisible(); }, 5000));
    EXPECT_FALSE(changelog->isVisible());
    controller->modalsCtrl()->dialogClosed();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return changelog->isVisible(); }, 5000));
    // Not under a page spinner.
    user->enablePageSpinner(true);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !changelog->isVisible(); }, 5000));
    user->enablePageSpinner(false);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return changelog->isVisible(); }, 5000));
    press(ActionType::ButtonA);
    EXPECT_EQ(controller->modalsCtrl()->current(), -1);
    EXPECT_FALSE(changelog->isVisible());
}

class TutorialTest : public DialogHostTest
{
protected:
    void SetUp() override
    {
        DialogHostTest::SetUp();
        home = qobject_cast<VtrlUI::Pages::HomePage*>(pages->page(VtrlUI::Home));
        QObject::connect(home, &VtrlUI::Pages::HomePage::gamesFetched, [this](int, bool ok) { fetched += ok ? 1 : 0; });
        pages->showPage(VtrlUI::Home);
        ASSERT_TRUE(TestEnv::waitUntil([&] { return fetched >= 1 && homeItem("home.tab2"); }, 10000));
        tutor = controller->tutor();
        overlay = find("tutor");
        ASSERT_EQ(tutor->item(), overlay) << "the overlay registers itself";
        scope = overlay;
    }

    // An item of the home page's visual tree (the tabs are a repeater's).
    QQuickItem* homeItem(const char* name) const
    {
        QList<QQuickItem*> pending{pages->page(VtrlUI::Home)->qmlPage()};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (item->objectName() == QLatin1String(name))
                return item;
            pending << item->childItems();
        }
        return nullptr;
    }
    int index() const { return overlay->property("scenarioIndex").toInt(); }
    QString title() const { return text("multiStepDialog.title"); }
    QQuickItem* step() const { return find("tutor.step"); }
    bool highlighted() const { return overlay->property("highlightEnabled").toBool(); }
    // Waits for the panel's move to its place.
    void settlePanel() { TestEnv::settle(250); }
    int savedProgress(const QString& email) const
    {
        return controller->settings()->tutorialState(cScenario, Core::UI::Tutor::progressKey(email));
    }

    VtrlUI::Pages::HomePage* home = nullptr;
    int fetched = 0;
    Core::UI::Tutor* tutor = nullptr;
    QQuickItem* overlay = nullptr;
};

// Seven steps over the home page: forward, back, finished; shown once per user.
TEST_F(TutorialTest, WalksTheHomePageOnceAndComesBackForAnotherUser)
{
    tutor->checkState(cScenario);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return overlay->isVisible(); }, 5000));
    EXPECT_EQ(controller->modalsCtrl()->current(), ModalsController::TutorialDialog);
    EXPECT_EQ(tutor->stepCount(), 7);
    EXPECT_EQ(savedProgress(cEmail), 7) << "recorded as shown";
    EXPECT_EQ(index(), 0);
    EXPECT_EQ(title(), QStringLiteral("Hi there! Let's begin"));
    EXPECT_FALSE(highlighted());
    EXPECT_TRUE(find("multiStepDialog.astronaut")->isVisible());
    EXPECT_EQ(text("multiStepDialog.left"), upper(GTexts::Txt_Global_Skip));
    settlePanel();
    screenshot(QStringLiteral("tutorial-1"));

    // Step 2 frames both tabs with its margins; Back returns to the centred first step.
    click("multiStepDialog.right");
    EXPECT_EQ(index(), 1);
    EXPECT_TRUE(highlighted());
    QQuickItem* tab1 = homeItem("home.tab1");
    QQuickItem* tab2 = homeItem("home.tab2");
    const QPointF at = tab1->mapToItem(overlay, QPointF(0, 0));
    const QPointF end = tab2->mapToItem(overlay, QPointF(tab2->width(), tab2->height()));
    EXPECT_EQ(overlay->property("highlightPos").toPointF(), at - QPointF(5, 10));
    EXPECT_EQ(overlay->property("highlightSize").toSizeF(), QSizeF(end.x() - at.x() + 10, end.y() - at.y() + 20));
    EXPECT_EQ(text("multiStepDialog.left"), upper(GTexts::Txt_Global_Back));
    EXPECT_TRUE(find("multiStepDialog.close")->isVisible());
    click("multiStepDialog.left");
    EXPECT_EQ(index(), 0);
    EXPECT_FALSE(highlighted());
    settlePanel();
    EXPECT_NEAR(step()->x(), (overlay->width() - step()->width()) / 2, 1);

    // Forward with the pad's A (the focused Next) to the last step, a picture of each.
    for (int shown = 1; shown < 7; ++shown) {
        press(ActionType::ButtonA);
        ASSERT_EQ(index(), shown);
        settlePanel();
        screenshot(QStringLiteral("tutorial-%1").arg(shown + 1));
        // The panel stays inside the window.
        EXPECT_GE(step()->x(), -1);
        EXPECT_LE(step()->x() + step()->width(), overlay->width() + 1);
    }
    EXPECT_EQ(find("multiStepDialog.icons")->isVisible(), false);
    EXPECT_EQ(text("multiStepDialog.right"), upper(GTexts::Txt_Global_Finish));
    click("multiStepDialog.right");
    EXPECT_EQ(controller->modalsCtrl()->current(), -1);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(highlighted()) << "hiding clears the highlight";

    // Seen: not again for this user, but for the next one on this computer.
    tutor->checkState(cScenario);
    EXPECT_EQ(controller->modalsCtrl()->current(), -1);
    user->view()->setFrom(nlohmann::json{{"data", {{"email", "second@vantrelium.test"}}}});
    tutor->checkState(cScenario);
    EXPECT_EQ(controller->modalsCtrl()->current(), ModalsController::TutorialDialog);
    EXPECT_EQ(index(), 0);
    // The store knows the users by a digest only.
    QSettings store;
    store.beginGroup(QStringLiteral("Tutorial_") + cScenario);
    EXPECT_EQ(store.childKeys().size(), 2);
    for (const QString& key : store.childKeys())
        EXPECT_FALSE(key.contains(QLatin1Char('@'))) << key.toStdString();
    click("multiStepDialog.left");
    EXPECT_EQ(controller->modalsCtrl()->current(), -1) << "Skip ends it";
}

// A user who saw a shorter scenario starts at the first new step; the store's icons step
// shows its row of pictures.
TEST_F(TutorialTest, ResumesAfterTheStepsAlreadySeen)
{
    controller->settings()->saveTutorialState(cScenario, Core::UI::Tutor::progressKey(cEmail), 3);
    tutor->checkState(cScenario);
    ASSERT_EQ(controller->modalsCtrl()->current(), ModalsController::TutorialDialog);
    EXPECT_EQ(index(), 3);
    EXPECT_EQ(title(), QStringLiteral("Games Launchers"));
    EXPECT_TRUE(find("multiStepDialog.icons")->isVisible());
    // The controller's moves reach the panel's buttons: left to Back, and A presses it.
    emit navigation.navigationMove(VtrlUI::Navigation::MoveDirection::Left);
    press(ActionType::ButtonA);
    EXPECT_EQ(index(), 2);
    press(ActionType::ButtonB);
    EXPECT_EQ(index(), 1) << "B goes back";
    controller->modalsCtrl()->dialogClosed();
}

// Nothing is queued without a scenario to show: a forced update pending, or a request for
// a scenario that has no file in any language.
TEST_F(TutorialTest, NoDialogWithoutAScenario)
{
    Core::Video::FFMPEG::LaunchOptions* options = platform->getOptions();
    options->forcedUpdate.store(true);
    auto restore = qScopeGuard([&] { options->forcedUpdate.store(false); });
    tutor->checkState(cScenario);
    EXPECT_FALSE(tutor->showTutorial(cScenario));
    EXPECT_EQ(controller->modalsCtrl()->current(), -1);
    EXPECT_EQ(savedProgress(cEmail), 0);
    restore.dismiss();
    options->forcedUpdate.store(false);

    TestEnv::LogCapture log({}, {QtWarningMsg});
    EXPECT_FALSE(tutor->showTutorial(QStringLiteral("NoSuchScenario")));
    EXPECT_EQ(controller->modalsCtrl()->current(), -1);
    EXPECT_EQ(log.matching(QStringLiteral("Failed to open")).size(), 2);

    // The settings' request shows the whole scenario from its start, seen or not.
    controller->settings()->saveTutorialState(cScenario, Core::UI::Tutor::progressKey(cEmail), 7);
    EXPECT_TRUE(tutor->showTutorial(cScenario));
    EXPECT_EQ(controller->modalsCtrl()->current(), ModalsController::TutorialDialog);
    EXPECT_EQ(index(), 0);
    controller->modalsCtrl()->dialogClosed();
}

// The scenario of the interface's language, English after one warning where none exists.
TEST_F(TutorialTest, ScenarioFollowsTheInterfaceLanguage)
{
    struct Case
    {
        QLocale locale;
        QString firstMessage;
        int warnings;
    };
    const Case cases[] = {
        {QLocale(QStringLiteral("pt_BR")), QStringLiteral("Um tour rápido pelo Vantrelium: leva menos de um minuto."),
         0},
        {QLocale(QStringLiteral("pt_PT")), QStringLiteral("Uma breve visita ao Vantrelium: demora menos de um minuto."),
         0},
        {QLocale(QStringLiteral("uk")), QStringLiteral("Коротка екскурсія Vantrelium: менше ніж хвилина."), 0},
        {QLocale(QStringLiteral("ja")), QStringLiteral("A short walk through Vantrelium: it takes less than a minute."),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        conf.setLocale(c.locale);
        Core::UI::Tutor driver(&conf, controller.get());
        driver.init(overlay);
        TestEnv::LogCapture log({}, {QtWarningMsg});
        ASSERT_TRUE(driver.showTutorial(cScenario));
        EXPECT_EQ(log.matching(QStringLiteral("Failed to open tutorial file")).size(), c.warnings);
        EXPECT_EQ(text("multiStepDialog.message").toStdString(), c.firstMessage.toStdString());
        controller->modalsCtrl()->dialogClosed();
    }
}

} // namespace
