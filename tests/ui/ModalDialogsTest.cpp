/*
 * Shows dialogs through the dialog model on a real controller, presses their buttons and checks
 * what is left behind. The callback given to show() gets the pressed index, and its verdict
 * decides whether the dialog closes. The tests follow that verdict into the model's visibility,
 * the current entry of the modals controller and the navigation work mode.
 */
#include "controller/ControllerFixture.h"

#include "controllers/ModalsController.h"
#include "ui/ModalDialogs.h"
#include "view/INavigationController.h"
#include "view/NavigationManager.h"

#include <QSignalSpy>

#include <vector>

using Global::ModalsController;

namespace {

using ModalDialogsTest = ControllerFixture;

TEST_F(ModalDialogsTest, CallbackDecidesWhetherTheDialogStaysClosed)
{
    VtrlUI::ModalDialogs dialogs(controller.get());
    struct Case
    {
        // What the callback returns: true lets the dialog close, false keeps it open and current.
        bool verdict;
        bool visibleAfter;
    };
    for (const Case c : std::vector<Case>{{true, false}, {false, true}}) {
        std::vector<int> pressed;
        dialogs.show(
            "Title", "Text", {"CANCEL", "OK"},
            [&](int index) {
                pressed.push_back(index);
                return c.verdict;
            },
            1, "alarm", 500, 350, 60, 60, false, true);
        EXPECT_TRUE(dialogs.visible());
        EXPECT_EQ(controller->modalsCtrl()->current(), ModalsController::CustomDialog);
        // Called by name, so the method is looked up at run time; if the lookup fails, pressed
        // stays empty and the next check reports it.
        QMetaObject::invokeMethod(&dialogs, "buttonClicked", Q_ARG(int, 1));
        EXPECT_EQ(pressed, std::vector<int>{1});
        EXPECT_EQ(dialogs.visible(), c.visibleAfter);
        EXPECT_EQ(controller->modalsCtrl()->current(), c.visibleAfter ? ModalsController::CustomDialog : -1);
        // The false verdict leaves the dialog open, so it is hidden before pressed, which the
        // callback holds by reference, goes out of scope.
        dialogs.hide();
    }
}

TEST_F(ModalDialogsTest, ShowFillsEveryPropertyAndAnnouncesVisibility)
{
    VtrlUI::ModalDialogs dialogs(controller.get());
    QSignalSpy visible(&dialogs, &VtrlUI::ModalDialogs::visibleChanged);
    // A leftover value, there to show that show() clears it.
    dialogs.setLastGameName("Old game");
    const QString launch = QStringLiteral("Two sessions left");
    dialogs.show(
        "WARNING", "Body", {"OK"}, [](int) { return true; }, 0, "", 500, 350, 40, 50, true, true, &launch);
    EXPECT_TRUE(dialogs.lastGameName().isEmpty()) << "reset empties the game boxes";
    EXPECT_EQ(dialogs.title(), QStringLiteral("WARNING"));
    EXPECT_EQ(dialogs.btns(), QStringList{"OK"});
    EXPECT_EQ(dialogs.property("dlgWidth").toInt(), 500);
    EXPECT_EQ(dialogs.property("dlgHeight").toInt(), 350);
    EXPECT_EQ(dialogs.iconWidth(), 40);
    EXPECT_EQ(dialogs.iconHeight(), 50);
    EXPECT_TRUE(dialogs.checkBox());
    EXPECT_EQ(dialogs.launchText(), launch);
    // No button has index -1, yet the callback still runs and its true closes the dialog, which
    // gives the second signal.
    dialogs.buttonClicked(-1);
    ASSERT_EQ(visible.count(), 2);
    EXPECT_TRUE(visible.at(0).at(0).toBool());
    EXPECT_FALSE(visible.at(1).at(0).toBool());
}

// The dialog host pushes the work mode as the dialog shows and pops it as it hides; the
// model closing the dialog must not pop a second time.
TEST_F(ModalDialogsTest, ClosingLeavesTheWorkModeToTheHost)
{
    VtrlUI::ModalDialogs dialogs(controller.get());
    VtrlUI::NavigationManager global;
    VtrlUI::NavigationManager pages;
    VtrlUI::Navigation::INavigationController* nav = controller->navigationController();
    nav->addNavigationSender(0, &global);
    nav->addNavigationSender(1, &pages);
    nav->selectNavigationWorkMode(1);
    dialogs.show(
        "T", "X", {"OK"}, [](int) { return true; }, 0, "", 400, 200, 60, 60, false, false);
    nav->pushWorkMode(0);
    dialogs.buttonClicked(0);
    // Still 0 after the close: the pushed mode is left for popWorkMode() below, which brings back
    // 1 and empties the stack.
    EXPECT_EQ(nav->workMode(), 0);
    EXPECT_TRUE(nav->popWorkMode());
    EXPECT_EQ(nav->workMode(), 1);
    EXPECT_FALSE(nav->popWorkMode());
}

} // namespace
