#include "ControllerFixture.h"

#include "common/Wait.h"
#include "controllers/ModalsController.h"
#include "view/UpdaterModel.h"

#include <QSettings>
#include <QVector>

namespace {

using Dialog = Global::ModalsController::ModalDialogIndex;

using FirstRun = ControllerFixture;

// Only a user never asked about crash reports meets the first-run dialog, and before the
// dialogs the start queues after it.
TEST_F(FirstRun, AStoreNeverAskedAboutCrashReportsPutsTheFirstRunDialogInFront)
{
    struct Case
    {
        const char* what;
        bool asked;
        QVector<Dialog> queue;
    };
    const Case cases[] = {
        {"never asked", false, {Dialog::InitialSettingsDialog, Dialog::TutorialDialog}},
        {"asked on an earlier start", true, {Dialog::TutorialDialog}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QSettings().clear();
        QSettings().sync();
        makeController(c.asked);
        Global::ModalsController* modals = controller->modalsCtrl();
        EXPECT_EQ(model->initialSettingsDlgVisible(), !c.asked);
        modals->showDialog(Dialog::TutorialDialog);
        EXPECT_EQ(modals->queue(), c.queue);
        EXPECT_EQ(modals->current(), c.queue.front());
        EXPECT_EQ(model->tutorialVisible(), c.asked);
    }
}

// From the start until the start-up update check answers, an update dialog would be a forced
// one; the answer says what it is (here none: the repository is closed).
TEST_F(FirstRun, AnOfferCountsAsForcedUntilTheStartUpCheckAnswers)
{
    VtrlUI::UpdaterModel* update = model->updModel();
    ASSERT_NE(update, nullptr);
    EXPECT_TRUE(update->forceUpdate());
    EXPECT_TRUE(TestEnv::waitUntil([&] { return !update->forceUpdate(); }, 10000));
    EXPECT_FALSE(update->haveUpdate());
}

} // namespace
