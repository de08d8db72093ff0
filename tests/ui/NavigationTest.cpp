#include "view/NavigationController.h"
#include "view/NavigationManager.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

using VtrlUI::Navigation::Action;
using VtrlUI::Navigation::ActionType;
using VtrlUI::Navigation::Command;
using VtrlUI::Navigation::INavigationSender;
using VtrlUI::Navigation::MoveDirection;
using VtrlUI::Navigation::NavigationController;

namespace {

struct Recorder : INavigationSender
{
    bool sendNavigationAction(const Action& action) override
    {
        codes.push_back(action.code);
        return true;
    }
    std::vector<int> codes;
};

TEST(NavigationTest, FirstSenderIsCurrentWhileTheModeStillReadsPages)
{
    NavigationController nav;
    Recorder global;
    Recorder pages;
    EXPECT_FALSE(nav.dispatch({Command::Press, 0, 1}));
    EXPECT_TRUE(nav.addNavigationSender(0, &global));
    EXPECT_TRUE(nav.addNavigationSender(1, &pages));
    EXPECT_FALSE(nav.addNavigationSender(1, &global)) << "a mode keeps its first sender";
    EXPECT_EQ(nav.workMode(), 1);
    EXPECT_EQ(nav.currentSender(), &global);
    EXPECT_TRUE(nav.dispatch({Command::Press, 7, 1}));
    EXPECT_EQ(global.codes, std::vector<int>{7});
    EXPECT_TRUE(pages.codes.empty());
}

TEST(NavigationTest, WorkModeStackReturnsInReverseOrder)
{
    NavigationController nav;
    Recorder global;
    Recorder pages;
    nav.addNavigationSender(0, &global);
    nav.addNavigationSender(1, &pages);

    struct Step
    {
        char op; // p push, o pop, s select
        int mode;
        bool result;
        int modeAfter;
        INavigationSender* senderAfter;
    };
    const std::vector<Step> steps = {
        {'p', 0, true, 0, &global}, {'p', 1, true, 1, &pages},  {'p', 5, false, 1, &pages},
        {'o', 0, true, 1, &pages},  {'o', 0, true, 0, &global}, {'o', 0, true, 1, &pages},
        {'o', 0, false, 1, &pages}, {'s', 0, true, 0, &global}, {'s', 3, false, 0, &global},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        bool result = false;
        if (step.op == 'p')
            result = nav.pushWorkMode(step.mode);
        else if (step.op == 'o')
            result = nav.popWorkMode();
        else
            result = nav.selectNavigationWorkMode(step.mode);
        EXPECT_EQ(result, step.result) << "step " << i;
        EXPECT_EQ(nav.workMode(), step.modeAfter) << "step " << i;
        EXPECT_EQ(nav.currentSender(), step.senderAfter) << "step " << i;
    }
}

TEST(NavigationTest, ManagerTurnsActionsIntoSignals)
{
    qRegisterMetaType<ActionType>();
    qRegisterMetaType<MoveDirection>();
    VtrlUI::NavigationManager manager;
    QSignalSpy actions(&manager, &VtrlUI::NavigationManager::navigationAction);
    QSignalSpy moves(&manager, &VtrlUI::NavigationManager::navigationMove);
    EXPECT_TRUE(manager.sendNavigationAction({Command::Press, int(ActionType::ButtonB), 1}));
    EXPECT_TRUE(manager.sendNavigationAction({Command::Release, int(ActionType::ButtonB), 0}));
    EXPECT_TRUE(manager.sendNavigationAction({Command::Move, int(MoveDirection::Left), -9000}));
    EXPECT_TRUE(manager.sendNavigationAction({Command::None, 0, 0}));
    ASSERT_EQ(actions.count(), 2);
    EXPECT_EQ(actions.at(0).at(0).value<ActionType>(), ActionType::ButtonB);
    EXPECT_TRUE(actions.at(0).at(1).toBool());
    EXPECT_FALSE(actions.at(1).at(1).toBool());
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves.at(0).at(0).value<MoveDirection>(), MoveDirection::Left);
}

} // namespace
