/*
 * Opens the user page's panels with real clicks and pad actions and checks what they show, where
 * the highlight goes and how the views scroll. SubscriptionsTest and UserPadTest override the
 * replies that SetUp() scripts before the page is shown, so the data is settled before a test body
 * starts. The tests find items by object name and act through click(), move() and pad(). Focus and
 * open tabs carry over from step to step inside a test, so the order of the moves is part of what
 * is tested.
 */
#include "UserPanelsFixture.h"

#include "base/Currency.h"
#include "base/Settings.h"
#include "controllers/ModalsController.h"
#include "controllers/Tutor.h"
#include "platform/LaunchOptions.h"

#include <QDesktopServices>
#include <QScopeGuard>
#include <QSettings>

#include <vector>

namespace {

using VtrlUI::Navigation::ActionType;
using VtrlUI::Navigation::MoveDirection;

QString text(GTexts::TextIDs id)
{
    // Expected labels come from the text table by id and not as literals. The table has to be set
    // up before a call; the tests call this from their bodies, after SetUp().
    return TextsManager::_gTexts->get(id);
}

// Records what would reach the browser.
class Browser : public QObject
{
    Q_OBJECT
public:
    // Qt finds the slot by its name through the meta-object, so open() must stay a slot taking a
    // QUrl, and the .moc include at the end of the file is needed. Links of other schemes do not
    // come here.
    Browser() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // The handler is registered for the whole application and points at this object, so it has to
    // go before the object does.
    ~Browser() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    std::vector<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

// Four subscriptions, one of each kind of next payment.
class SubscriptionsTest : public UserPanelsFixture
{
protected:
    QByteArray subscriptions() const override
    {
        // The entries stand in the order of the test's cases, since card i is checked against case
        // i. The second leaves out the tariff's amount, so its price has to come from the
        // subscription's own 12.5, while the first has both and must show the tariff's 9.99.
        return R"({"data":[
            {"status":"ACTIVE","isActive":true,"isLive":true,"isAutoRenewal":true,"amount":12.5,
             "nextPaymentDatetime":"2027-01-27","lastPaymentDatetime":"2026-12-27",
             "billingPlan":{"title":"Monthly","description":"Every game, every day","paymentSystemTitle":"card"},
             "billingTariff":{"title":"Pro","amount":9.99,"amountCurrency":"EUR","content":"a month"}},
            {"status":"PENDING","isActive":true,"isLive":true,"isAutoRenewal":true,"amount":12.5,
             "nextPaymentDatetime":"2027-02-01","lastPaymentDatetime":"2027-01-01",
             "billingPlan":{"title":"Monthly","description":"Waiting for the bank","paymentSystemTitle":"card"},
             "billingTariff":{"title":"Lite","amountCurrency":"USD","content":"a month"}},
            {"status":"CANCELLED","isActive":true,"isLive":true,"isAutoRenewal":true,"amount":30,
             "nextPaymentDatetime":"2027-03-03","lastPaymentDatetime":"2026-12-03",
             "billingPlan":{"title":"Quarter","description":"Ends with its term","paymentSystemTitle":"card"},
             "billingTariff":{"title":"Max","amount":30,"amountCurrency":"EUR","content":"a quarter"}},
            {"status":"ACTIVE","isActive":true,"isLive":true,"isAutoRenewal":false,"amount":5,
             "nextPaymentDatetime":"2027-04-04","lastPaymentDatetime":"2027-03-04",
             "billingPlan":{"title":"Voucher","description":"Paid in the shop","paymentSystemTitle":"selfpay"},
             "billingTariff":{"title":"Gift","amount":5,"amountCurrency":"GBP","content":"a month"}}]})";
    }

    // The cards in the grid's order.
    std::vector<QQuickItem*> cards() const
    {
        // Breadth first: items leave at the front and their children join at the back, so cards of
        // equal depth come out in the order their parents hold them. The walk follows visual
        // children, not QObject ownership.
        std::vector<QQuickItem*> found;
        std::vector<QQuickItem*> pending{pages->page(VtrlUI::User)->qmlPage()};
        while (!pending.empty()) {
            QQuickItem* item = pending.front();
            pending.erase(pending.begin());
            if (item->objectName() == QLatin1String("user.subs.card"))
                found.push_back(item);
            const QList<QQuickItem*> children = item->childItems();
            pending.insert(pending.end(), children.begin(), children.end());
        }
        return found;
    }
    QString planText(const char* name) const
    {
        // A hidden line and a missing one both give an empty string. The self-paid case uses this:
        // its empty note means that no note is shown.
        QQuickItem* item = named(QLatin1String("user.subsPlan.") + QLatin1String(name));
        return item && item->isVisible() ? item->property("text").toString() : QString();
    }
};

TEST_F(SubscriptionsTest, ThePlanDetailsTellWhatTheNextPaymentDoes)
{
    // The manage button's target, checked at the end, is this site plus a fixed path.
    QSettings().setValue(QStringLiteral("Service/accountSiteAddress"), QStringLiteral("https://account.example"));
    struct Case
    {
        const char* what;
        QString cardDate;
        QString status;
        QString price;
        QString note;
        // The popup's two date labels go in pairs: next and last billing while a further payment
        // is due, expiry and activation when none is.
        QString firstLabel;
        QString secondLabel;
        bool selfPaid;
    };
    const QString next = text(GTexts::Txt_Subs_NextBillingDate);
    const QString last = text(GTexts::Txt_Subs_LastBillingDate);
    const QString ends = text(GTexts::Txt_User_ExpirationDate);
    const QString began = text(GTexts::Txt_Subs_ActivationDate);
    // The cancelled plan still has isAutoRenewal true in the reply, so its status must be what
    // turns the next payment date into an end date. The self-paid one is ACTIVE and has to get
    // there without the status.
    const Case cases[] = {
        {"renewing", text(GTexts::Txt_User_NextPaymentDate) + QStringLiteral(" 2027-01-27"), QStringLiteral("ACTIVE"),
         formatCurrency(QStringLiteral("EUR"), 9.99) + QStringLiteral(" a month"),
         text(GTexts::Txt_User_WithdrawalOnSchedule), next, last, false},
        {"pending", text(GTexts::Txt_User_NextPaymentDate) + QStringLiteral(" 2027-02-01"), QStringLiteral("PENDING"),
         formatCurrency(QStringLiteral("USD"), 12.5) + QStringLiteral(" a month"),
         text(GTexts::Txt_User_TryingToPerformWithdrawal), next, last, false},
        {"cancelled", ends + QStringLiteral(": 2027-03-03"), QStringLiteral("CANCELLED"),
         formatCurrency(QStringLiteral("EUR"), 30) + QStringLiteral(" a quarter"),
         text(GTexts::Txt_User_NoFurtherPayments), ends, began, false},
        {"self-paid", ends + QStringLiteral(": 2027-04-04"), QStringLiteral("ACTIVE"),
         formatCurrency(QStringLiteral("GBP"), 5) + QStringLiteral(" a month"), QString(), ends, began, true},
    };
    // The cards are indexed below, so all four must exist first.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return cards().size() == std::size(cases); }, 5000)) << cards().size();
    EXPECT_FALSE(named(QStringLiteral("user.subscribeAndPlay"))->isVisible()) << "the list is not empty";
    QQuickItem* popup = named(QStringLiteral("user.subsPlan"));
    ASSERT_NE(popup, nullptr);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        QQuickItem* card = cards()[i];
        EXPECT_EQ(TestEnv::findItem(card, QStringLiteral("user.subs.date"))->property("text").toString(), c.cardDate);
        EXPECT_EQ(TestEnv::findItem(card, QStringLiteral("user.subs.status"))->isVisible(),
                  c.status != QLatin1String("ACTIVE"));
        clickItem(TestEnv::findItem(card, QStringLiteral("user.planDetails")));
        ASSERT_TRUE(popup->isVisible());
        EXPECT_EQ(planText("status"), c.status);
        EXPECT_EQ(planText("price"), c.price);
        EXPECT_EQ(planText("note"), c.note);
        EXPECT_EQ(planText("firstDateLabel"), c.firstLabel);
        EXPECT_EQ(planText("secondDateLabel"), c.secondLabel);
        EXPECT_EQ(named(QStringLiteral("user.subsPlan.selfpay"))->isVisible(), c.selfPaid);
        EXPECT_EQ(popup->width(), 460) << "the English labels fit";
        screenshot(QStringLiteral("user-subs-plan-") + QLatin1String(c.what));
        // Closing belongs to each round: with the popup left open, the next round's visibility
        // check would pass even if its own click did nothing.
        click(QStringLiteral("user.subsPlan.close"));
        EXPECT_FALSE(popup->isVisible());
    }
    screenshot(QStringLiteral("user-subscriptions"));

    // Managing leaves for the account site and closes the popup.
    Browser browser;
    // The recorder exists only from just before this click, so the count below covers the manage
    // button alone.
    clickItem(TestEnv::findItem(cards()[0], QStringLiteral("user.planDetails")));
    click(QStringLiteral("user.subsPlan.manage"));
    EXPECT_FALSE(popup->isVisible());
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], QUrl(QStringLiteral("https://account.example/profile/account/main")));
}

class UserGuideTest : public UserPanelsFixture
{};

// Seen before or not, the button walks the home page from the first step; with a forced
// update pending nothing is queued.
TEST_F(UserGuideTest, StartDemonstrationWalksTheHomePageFromItsFirstStep)
{
    const QString scenario = QStringLiteral("HomeScreen");
    // Step 7 is stored as this account's progress, so a walkthrough that resumed from it would
    // fail the check for index 0 below.
    controller->settings()->saveTutorialState(scenario, Core::UI::Tutor::progressKey(QLatin1String(cEmail)), 7);
    QQuickItem* tutor = pageWindow->window()->findChild<QQuickItem*>(QStringLiteral("tutor"));
    ASSERT_NE(tutor, nullptr);
    ASSERT_EQ(controller->tutor()->item(), tutor);
    click(QStringLiteral("user.menu.2"));
    click(QStringLiteral("user.settings.onboardingBtn"));
    EXPECT_EQ(pages->currentPage(), VtrlUI::Home);
    EXPECT_EQ(controller->modalsCtrl()->current(), Global::ModalsController::TutorialDialog);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return tutor->isVisible(); }, 5000));
    EXPECT_EQ(tutor->property("scenarioIndex").toInt(), 0);
    QQuickItem* title = tutor->findChild<QQuickItem*>(QStringLiteral("multiStepDialog.title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Hi there! Let's begin"));
    TestEnv::settle(250);
    screenshot(QStringLiteral("user-start-demonstration"));
    // Emits the button's clicked signal directly, with no mouse event involved.
    QMetaObject::invokeMethod(tutor->findChild<QQuickItem*>(QStringLiteral("multiStepDialog.left")), "clicked");
    EXPECT_EQ(controller->modalsCtrl()->current(), -1) << "Skip ends it";
    EXPECT_FALSE(tutor->isVisible());

    Core::Video::FFMPEG::LaunchOptions* options = platform->getOptions();
    options->forcedUpdate.store(true);
    // Runs on every way out, also when an assertion returns early, so the flag does not stay set
    // after the test.
    const auto restore = qScopeGuard([&] { options->forcedUpdate.store(false); });
    pages->showPage(VtrlUI::User);
    page->waitForTasks();
    click(QStringLiteral("user.menu.2"));
    click(QStringLiteral("user.settings.onboardingBtn"));
    EXPECT_EQ(pages->currentPage(), VtrlUI::Home);
    // With the update forced the button still leads to the home page; only the walkthrough stays
    // away.
    EXPECT_EQ(controller->modalsCtrl()->current(), -1);
    EXPECT_FALSE(tutor->isVisible());
}

class UserPadTest : public UserPanelsFixture
{
protected:
    // This client and eight others: more than the list shows at once.
    QByteArray sessions() const override
    {
        QByteArray list = R"({"sessionId":1,"platform":"Vantrelium","ip":"10.0.0.1","city":"Lyon","country":"FR",
            "createdAt":"today","currentSession":true})";
        // Ids 10 to 17 become part of the card names the test looks up, so this range and the
        // test's order list must change together. Each entry brings its own leading comma, which
        // keeps the array valid JSON.
        for (int id = 10; id < 18; ++id)
            list += QByteArray(R"(,{"sessionId":)") + QByteArray::number(id) +
                    R"(,"platform":"Browser","ip":"10.0.1.)" + QByteArray::number(id) +
                    R"(","city":"Oslo","country":"NO","createdAt":"monday","currentSession":false})";
        return "{\"data\":[" + list + "]}";
    }

    QQuickItem* settingsView() const
    {
        // The scroll view's contentItem is the flickable that really moves, so contentY and
        // contentHeight are read and set there.
        return qvariant_cast<QQuickItem*>(named(QStringLiteral("user.settingsScrollView"))->property("contentItem"));
    }
};

// Each settings group in the pad's order; the view follows the focus: the about and advanced
// groups at the top, the walkthrough and the audio at the end, the others wherever they are.
TEST_F(UserPadTest, APadWalksTheSettingsGroupsAndTheViewFollows)
{
    model->setControllerUsed(true);
    // Two moves down and A open tab 2, just as one move and A open tab 1 in the device test.
    move(MoveDirection::Down);
    move(MoveDirection::Down);
    pad(ActionType::ButtonA);
    ASSERT_EQ(page->readQmlProperty("activeTab").toInt(), 2);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return shown(named(QStringLiteral("user.settings.onboardingBtn"))); }, 3000));
    QQuickItem* view = settingsView();
    ASSERT_NE(view, nullptr);
    // The largest contentY the view can reach: content 900 high in a view of 600 would give 300.
    const qreal end = view->property("contentHeight").toReal() - view->height();
    ASSERT_GT(end, 100) << "the settings must not fit the window for this test";
    enum Scroll {
        Top,
        End,
        Anywhere,
    };
    struct Step
    {
        MoveDirection direction;
        const char* focus;
        Scroll scroll;
    };
    // The steps form a path, each starting from the focus the one before left. The last must end
    // on the language button, because the selector part below begins with A on it.
    const Step steps[] = {
        {MoveDirection::Down, "user.settings.checkUpdates", Anywhere},
        {MoveDirection::Down, "user.settings.aboutLink.0", Top},
        {MoveDirection::Right, "user.settings.aboutLink.1", Top},
        {MoveDirection::Down, "user.settings.onboardingBtn", End},
        {MoveDirection::Down, "user.settings.advanced.0.box", Top},
        {MoveDirection::Down, "user.settings.advanced.3.box", Top},
        {MoveDirection::Down, "user.settings.advanced.4.box", Top},
        {MoveDirection::Down, "user.settings.advanced.6.box", Top},
        {MoveDirection::Down, "user.settings.langBtn", Anywhere},
        {MoveDirection::Down, "user.settings.cbAudioInput", End},
        // Without devices both test buttons are off: the pad passes them.
        {MoveDirection::Right, "user.settings.cbAudioOutput", End},
        {MoveDirection::Up, "user.settings.cbAudioInput", End},
        {MoveDirection::Up, "user.settings.langBtn", Anywhere},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.focus);
        // Starting halfway makes the scroll checks tell: with an end of 300 the view stands at
        // 150, and the move itself must bring it to 0 or 300. A view that did not react would fail
        // both.
        view->setProperty("contentY", end / 2);
        move(step.direction);
        QQuickItem* item = named(QLatin1String(step.focus));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(focused(item));
        // For the steps marked Anywhere this is the only check on the scrolling.
        EXPECT_TRUE(inView(item));
        const qreal y = view->property("contentY").toReal();
        if (step.scroll == Top) {
            EXPECT_NEAR(y, 0, 0.5);
        } else if (step.scroll == End) {
            EXPECT_NEAR(y, end, 0.5);
        }
    }
    screenshot(QStringLiteral("user-settings-pad"));

    // The language button opens the selector on the current language and the pad walks its
    // grid, three to a row; B closes it and leaves the focus on the button. A mouse click
    // hands the pad the grid too.
    for (const bool byPad : {true, false}) {
        SCOPED_TRACE(byPad ? "pad" : "mouse");
        if (byPad)
            pad(ActionType::ButtonA);
        else
            click(QStringLiteral("user.settings.langBtn"));
        ASSERT_TRUE(named(QStringLiteral("user.langSelector"))->isVisible());
        EXPECT_TRUE(focused(named(QStringLiteral("user.lang.en"))));
        move(MoveDirection::Right);
        EXPECT_TRUE(focused(named(QStringLiteral("user.lang.ro"))));
        move(MoveDirection::Down);
        EXPECT_TRUE(focused(named(QStringLiteral("user.lang.sv"))));
        // The button must give up the highlight while the selector is open, or two items would
        // show it at once.
        EXPECT_FALSE(focused(named(QStringLiteral("user.settings.langBtn"))));
        if (byPad)
            screenshot(QStringLiteral("user-language-selector-pad"));
        pad(ActionType::ButtonB);
        EXPECT_FALSE(named(QStringLiteral("user.langSelector"))->isVisible());
        EXPECT_TRUE(focused(named(QStringLiteral("user.settings.langBtn"))));
    }
}

// The pad walks every other device's card, and the list brings each into its view.
TEST_F(UserPadTest, TheDeviceListFollowsThePad)
{
    model->setControllerUsed(true);
    move(MoveDirection::Down);
    pad(ActionType::ButtonA);
    ASSERT_EQ(page->readQmlProperty("activeTab").toInt(), 1);
    // Card 17 is the last entry of the reply, so its presence stands for a loaded list.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return named(QStringLiteral("user.devices.card.17")) != nullptr; }, 5000));
    QQuickItem* list = named(QStringLiteral("user.devices.otherList"));
    ASSERT_LT(list->height(), list->property("contentHeight").toReal()) << "the list must scroll for this test";
    move(MoveDirection::Right);
    EXPECT_TRUE(focused(named(QStringLiteral("user.devices.refreshBtn"))));
    move(MoveDirection::Down);
    EXPECT_TRUE(focused(named(QStringLiteral("user.devices.closeAll"))));
    std::vector<int> order;
    // Down from 10 to 17, then up from 16 to 10, as 17 already has the focus at the turn: 8 + 7 =
    // 15 stops.
    for (int id = 10; id < 18; ++id)
        order.push_back(id);
    for (int id = 16; id >= 10; --id)
        order.push_back(id);
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        // From the close-all button, move 0 lands on card 10 and move 7 on card 17. Move 8 is the
        // first one up and lands on 16.
        move(i < 8 ? MoveDirection::Down : MoveDirection::Up);
        QQuickItem* card = named(QStringLiteral("user.devices.card.%1").arg(order[i]));
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(focused(card));
        EXPECT_TRUE(inView(card));
    }
    // Back on card 10 the list must stand at its very start, not merely far enough up to show the
    // card.
    EXPECT_NEAR(list->property("contentY").toReal(), 0, 0.5);
    // Six moves down from card 10 reach card 16, which needs the list scrolled again.
    move(MoveDirection::Down);
    move(MoveDirection::Down);
    move(MoveDirection::Down);
    move(MoveDirection::Down);
    move(MoveDirection::Down);
    move(MoveDirection::Down);
    EXPECT_GT(list->property("contentY").toReal(), 0);
    screenshot(QStringLiteral("user-devices-pad"));
}

} // namespace

#include "UserPanelsTest.moc"
