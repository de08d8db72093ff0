/*
 * Checks the dialog queue of ModalsController against the view-model flags that QML dialogs would
 * follow. The fixture adds the models that the flags are read from, and each test then drives the
 * controller obtained from the application controller. The queue's front is the one dialog shown:
 * showing appends, showing now puts a dialog in front, and closing removes it and brings up the
 * next. Further tests cover the mouse going back to the stream, the answers that the dialog
 * buttons record, and the names of the indices.
 */
#include "controller/ControllerFixture.h"

#include "base/Settings.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "controllers/ModalsController.h"
#include "events/CursorCommander.h"
#include "view/ChangelogModel.h"
#include "view/QueueModel.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"
#include "view/UpdaterModel.h"
#include "view/User.h"
#include "view/UserView.h"

#include <functional>
#include <vector>

namespace {

using Global::ModalsController;
using Index = ModalsController::ModalDialogIndex;

// Pairs the controller's dialog indices with the view-model flags, so that a test can compare the
// state of all dialogs at once.
class ModalsControllerTest : public ControllerFixture
{
protected:
    // The platform is assigned before the base's suite set-up, which would otherwise run without
    // it.
    static void SetUpTestSuite()
    {
        platform = TestEnv::platform();
        ControllerFixture::SetUpTestSuite();
    }

    // flags() reads through both of these models, so they have to be in place before a test calls
    // it.
    void SetUp() override
    {
        ControllerFixture::SetUp();
        model->setChangelogModel(new VtrlUI::ChangelogModel(model));
        model->setQueueModel(new VtrlUI::QueueModel(model));
    }

    ModalsController* modals() const { return controller->modalsCtrl(); }

    // The view-model flag of every dialog, in index order.
    std::vector<bool> flags() const
    {
        // The position in this list is the dialog's index: CustomDialog is 7 and its flag is the
        // eighth entry. A new or moved index needs the same change here and in the size used by
        // only().
        return {model->initialSettingsDlgVisible(),
                model->updModel()->updateVisible(),
                model->tutorialVisible(),
                model->changelogModel()->CL_Visible(),
                model->freeTimeVisible(),
                model->queueModel()->gameQueueVisible(),
                model->consentMsgVisible(),
                model->customDialogVisible(),
                model->timeoutVisible(),
                model->priorityVisible(),
                model->exit_Visible(),
                model->overlayVisible()};
    }
    // The flags expected when one dialog is shown: only(7) is true at position 7 alone. A negative
    // index, used for an empty queue, leaves all of them false.
    std::vector<bool> only(int index) const
    {
        std::vector<bool> expected(12, false);
        if (index >= 0)
            expected[static_cast<size_t>(index)] = true;
        return expected;
    }
};

// A table of queue steps: after each, the queue and exactly the front dialog's flag.
TEST_F(ModalsControllerTest, OnlyTheFrontOfTheQueueIsShown)
{
    struct Step
    {
        const char* what;
        std::function<void()> act;
        std::vector<Index> queue;
    };
    using M = ModalsController;
    // The steps share one queue and build on each other, so each expected queue is the outcome of
    // all steps so far, and moving a step changes those after it. Showing a queued dialog again
    // leaves its place alone, while showDialogNow() moves it to the front without a duplicate:
    // Update goes from third to first and Custom falls to second.
    const std::vector<Step> steps = {
        {"queue one", [&] { modals()->showDialog(M::QueueDialog); }, {M::QueueDialog}},
        {"queue behind it", [&] { modals()->showDialog(M::UpdateDialog); }, {M::QueueDialog, M::UpdateDialog}},
        {"queue the shown one again", [&] { modals()->showDialog(M::QueueDialog); }, {M::QueueDialog, M::UpdateDialog}},
        {"queue a waiting one again",
         [&] { modals()->showDialog(M::UpdateDialog); },
         {M::QueueDialog, M::UpdateDialog}},
        {"queue a third",
         [&] { modals()->showDialog(M::ChangelogDialog); },
         {M::QueueDialog, M::UpdateDialog, M::ChangelogDialog}},
        {"now interrupts",
         [&] { modals()->showDialogNow(M::CustomDialog); },
         {M::CustomDialog, M::QueueDialog, M::UpdateDialog, M::ChangelogDialog}},
        {"now moves the third to the front",
         [&] { modals()->showDialogNow(M::UpdateDialog); },
         {M::UpdateDialog, M::CustomDialog, M::QueueDialog, M::ChangelogDialog}},
        {"close from behind",
         [&] { modals()->dialogClosed(M::QueueDialog); },
         {M::UpdateDialog, M::CustomDialog, M::ChangelogDialog}},
        {"close one not queued",
         [&] { modals()->dialogClosed(M::ExitDialog); },
         {M::UpdateDialog, M::CustomDialog, M::ChangelogDialog}},
        {"close the front by name",
         [&] { modals()->dialogClosed(M::UpdateDialog); },
         {M::CustomDialog, M::ChangelogDialog}},
        {"close the front", [&] { modals()->dialogClosed(); }, {M::ChangelogDialog}},
        {"close the last", [&] { modals()->dialogClosed(); }, {}},
        {"close with none", [&] { modals()->dialogClosed(); }, {}},
        {"two, then all hidden",
         [&] {
             // Two dialogs are queued first, so that hiding all has a waiting one to remove as
             // well as the shown one.
             modals()->showDialog(M::TimeoutDialog);
             modals()->showDialog(M::Overlay);
             modals()->hideAllDialogs();
         },
         {}},
    };
    for (const Step& step : steps) {
        step.act();
        const QVector<Index> queue = modals()->queue();
        EXPECT_EQ(std::vector<Index>(queue.begin(), queue.end()), step.queue) << step.what;
        // With an empty queue current() reports -1, and only() turns the same value into no flag
        // set.
        const int front = step.queue.empty() ? -1 : step.queue.front();
        EXPECT_EQ(modals()->current(), front) << step.what;
        // Comparing all flags also catches a former front dialog that stayed visible, which the
        // queue check alone would miss.
        EXPECT_EQ(flags(), only(front)) << step.what;
    }
}

// Closing a dialog that waits behind the shown one does not show anything again.
TEST_F(ModalsControllerTest, ClosingFromBehindLeavesTheShownDialogAlone)
{
    modals()->showDialog(ModalsController::QueueDialog);
    modals()->showDialog(ModalsController::PriorityDialog);
    int shows = 0;
    // Connected after both dialogs are queued, so the first showing of QueueDialog is not counted.
    // A change to true adds 1 and a change to false adds 0.
    QObject::connect(model->queueModel(), &VtrlUI::QueueModel::gameQueueVisibleChanged, [&](bool v) { shows += v; });
    modals()->dialogClosed(ModalsController::PriorityDialog);
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(modals()->current(), ModalsController::QueueDialog);
}

// The mouse goes back to the stream when the last dialog closes during one, and only then:
// the cursor's clipping, freed for the dialog, comes back.
TEST_F(ModalsControllerTest, TheLastCloseDuringAStreamGivesTheMouseBack)
{
    struct Case
    {
        bool streaming;
        bool queued;
        bool givenBack;
    };
    Core::Events::CursorCommander* cursor = controller->cursorCommander();
    // The fields are streaming, queued and givenBack. In the last case the stream runs but no
    // dialog was open, so dialogClosed() has nothing to close and the clipping stays off.
    for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        model->streamModel()->setStreamStarted(c.streaming);
        cursor->setCursorClipping(true);
        // Puts the cursor into the state a dialog needs: clipping was requested, but redirecting
        // to the overlay frees it. The assertion makes sure that a clipped cursor after the close
        // is the close's doing.
        controller->redirectCursorToOverlay(true);
        ASSERT_FALSE(cursor->isCursorClipped());
        if (c.queued)
            modals()->showDialogNow(ModalsController::ExitDialog);
        modals()->dialogClosed();
        EXPECT_EQ(cursor->isCursorClipped(), c.givenBack) << c.streaming << c.queued;
        // Withdraws the clipping request, so the next case starts from the same state.
        cursor->setCursorClipping(false);
    }
    model->streamModel()->setStreamStarted(false);
}

// The first-run and free-time buttons: what each records and which dialog it queues.
TEST_F(ModalsControllerTest, TheButtonHandlersRecordTheUsersAnswer)
{
    modals()->latestAppSkipClicked();
    EXPECT_TRUE(model->latestAppShown());

    modals()->showSwitchStableLatestDialog();
    EXPECT_TRUE(model->updModel()->stableLatestSwitching());
    EXPECT_FALSE(model->updModel()->forceUpdate());
    EXPECT_EQ(modals()->current(), ModalsController::UpdateDialog);
    // Empties the queue, since the consent dialog would otherwise wait behind the update dialog
    // and its flag would stay false.
    modals()->hideAllDialogs();

    modals()->showConsentDialog();
    EXPECT_TRUE(model->consentMsgVisible());
    modals()->dialogClosed();

    Core::User* user = model->user();
    // The free-time answer is stored under the user's email, so the user needs one before the
    // button is pressed.
    user->setUserInfo(nlohmann::json{{"data", {{"email", "player@example.com"}}}});
    // Starts from false, so the true checked below comes from remainingClicked().
    user->view()->setRemainingNotified(false);
    modals()->showDialog(ModalsController::FreeTimeDialog);
    modals()->remainingClicked();
    modals()->dialogClosed();
    EXPECT_TRUE(user->view()->remainingNotified());
    // Read through a Settings object made just for this, so the answer must have reached the store
    // and not only the controller's own object. A missing entry gives an empty optional and fails
    // the comparison.
    EXPECT_EQ(Global::Settings(TestEnv::platform()).getFreeTimeNotified(user->userEmail()), std::optional<bool>(true));
    EXPECT_FALSE(model->freeTimeVisible());
}

// Valid indices run from 0 to 11. The cases 12 and -1 lie just outside at either end, and each
// adds one line to the log, hence the count of 2.
TEST_F(ModalsControllerTest, NamesOfTheIndicesAndTheirRange)
{
    TestEnv::LogCapture log;
    struct Case
    {
        int index;
        QString name;
    };
    for (const Case& c :
         {Case{0, "InitialSettingsDialog"}, Case{7, "CustomDialog"}, Case{11, "Overlay"}, Case{12, ""}, Case{-1, ""}}) {
        EXPECT_EQ(modals()->getModalName(c.index), c.name) << c.index;
    }
    EXPECT_EQ(log.count(QStringLiteral("Modals Controller: getModalName: index out of range:")), 2);
}

} // namespace
