/*
 * Tests the path of a pad event in pieces: the mapper turns a raw event into an Action, the
 * controller passes it to the sender of the current work mode, and the manager, itself such a
 * sender, turns it into signals. Recording senders stand at the end of the path, so the tests can
 * compare action codes and their order. Events given to receive() cross from the calling thread to
 * the GUI thread, while dispatch() reaches the sender before it returns.
 */
#include "view/IMapper.h"
#include "view/NavigationController.h"
#include "view/NavigationManager.h"

#include "common/Wait.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using VtrlUI::Navigation::Action;
using VtrlUI::Navigation::ActionType;
using VtrlUI::Navigation::Command;
using VtrlUI::Navigation::INavigationSender;
using VtrlUI::Navigation::MoveDirection;
using VtrlUI::Navigation::NavigationController;

namespace {

// Keeps the codes of the actions it gets and accepts each one, so dispatch() returns true once a
// Recorder is current.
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
    // With no sender registered there is nobody to take the action, so dispatch() reports false.
    EXPECT_FALSE(nav.dispatch({Command::Press, 0, 1}));
    EXPECT_TRUE(nav.addNavigationSender(0, &global));
    EXPECT_TRUE(nav.addNavigationSender(1, &pages));
    EXPECT_FALSE(nav.addNavigationSender(1, &global)) << "a mode keeps its first sender";
    EXPECT_EQ(nav.workMode(), 1);
    // The first sender added becomes current whatever its mode, and the mode number is not changed
    // to match: here mode 1 is reported while the sender of mode 0 gets the press.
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
        // Ignored for 'o', which takes its mode from the stack.
        int mode;
        bool result;
        int modeAfter;
        INavigationSender* senderAfter;
    };
    // A push whose selection fails pushes nothing: every pop matches a push that took effect.
    const std::vector<Step> steps = {
        {'p', 0, true, 0, &global},  {'p', 1, true, 1, &pages},   {'p', 5, false, 1, &pages},
        {'o', 0, true, 0, &global},  {'o', 0, true, 1, &pages},   {'o', 0, false, 1, &pages},
        {'s', 0, true, 0, &global},  {'s', 3, false, 0, &global}, {'p', 2, false, 0, &global},
        {'o', 0, false, 0, &global},
    };
    // The first push saves mode 1 and the second saves 0, so the pops give 0 and then 1, and a
    // third finds the stack empty. Popping to 1 selects the sender of mode 1, not the one that was
    // current at the start. Selecting 0 afterwards saves nothing, which is why the last pop fails.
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

// SDL's events as navigation actions, each with the input's value after the dead zone.
TEST(NavigationTest, TheSdlMapperTurnsEventsIntoActions)
{
    constexpr int hatMotion = 0x602, axis = 0x650, down = 0x651, up = 0x652;
    const int none = int(MoveDirection::None), moveUp = int(MoveDirection::Up), moveDown = int(MoveDirection::Down);
    const int left = int(MoveDirection::Left), right = int(MoveDirection::Right);
    struct Case
    {
        // The meaning of code depends on type: an axis number, a button number, or 0 in the hat
        // cases.
        int type, code, value;
        Command command;
        // Holds a MoveDirection for Move and an ActionType for Press and Release, so it can only
        // be read together with command.
        int actionCode;
        int actionValue;
    };
    // Stick axes count from 5000 on: 4999 gives None with value 0, 5000 gives Right. Axes 0 and 2
    // are horizontal, 1 and 3 vertical, and a negative value means left or up. Axes 4 and 5 are
    // triggers, which have no direction: 20000 is a press, 3000 a release with value 0. A hat
    // value of 3 combines up (1) and right (2) and gives None, but keeps its value. Releasing a
    // direction button such as 12 is a Move to None, not a Release.
    const std::vector<Case> cases = {
        {axis, 0, 4999, Command::Move, none, 0},
        {axis, 1, -4999, Command::Move, none, 0},
        {axis, 0, 5000, Command::Move, right, 5000},
        {axis, 2, -9000, Command::Move, left, -9000},
        {axis, 1, -6000, Command::Move, moveUp, -6000},
        {axis, 3, 32767, Command::Move, moveDown, 32767},
        {axis, 4, 20000, Command::Press, int(ActionType::ButtonLT), 20000},
        {axis, 4, 3000, Command::Release, int(ActionType::ButtonLT), 0},
        {axis, 5, 32767, Command::Press, int(ActionType::ButtonRT), 32767},
        {hatMotion, 0, 1, Command::Move, moveUp, 1},
        {hatMotion, 0, 4, Command::Move, moveDown, 4},
        {hatMotion, 0, 8, Command::Move, left, 8},
        {hatMotion, 0, 2, Command::Move, right, 2},
        {hatMotion, 0, 3, Command::Move, none, 3},
        {hatMotion, 0, 0, Command::Move, none, 0},
        {down, 11, 1, Command::Move, moveUp, 1},
        {down, 14, 1, Command::Move, right, 1},
        {up, 12, 0, Command::Move, none, 0},
        {down, 0, 1, Command::Press, int(ActionType::ButtonA), 1},
        {up, 1, 0, Command::Release, int(ActionType::ButtonB), 0},
        // Back and Guide are themselves, not the triggers.
        {down, 4, 1, Command::Press, int(ActionType::ButtonBack), 1},
        {up, 4, 0, Command::Release, int(ActionType::ButtonBack), 0},
        {down, 5, 1, Command::Press, int(ActionType::ButtonXbox), 1},
        {down, 10, 1, Command::Press, int(ActionType::ButtonRB), 1},
    };
    // The caller owns the mapper that createMapper() returns; an index without a mapper, here 1,
    // gives null.
    std::unique_ptr<VtrlUI::Navigation::IMapper> mapper(VtrlUI::Navigation::IMapper::createMapper(0));
    ASSERT_NE(mapper, nullptr);
    EXPECT_EQ(VtrlUI::Navigation::IMapper::createMapper(1), nullptr);
    for (const Case& c : cases) {
        const Action action = mapper->map(c.type, c.code, c.value);
        EXPECT_EQ(action.command, c.command) << c.type << " " << c.code << " " << c.value;
        EXPECT_EQ(action.code, c.actionCode) << c.type << " " << c.code << " " << c.value;
        EXPECT_EQ(action.value, c.actionValue) << c.type << " " << c.code << " " << c.value;
    }
}

// The game-controller thread maps; the sender is called later on the GUI thread, in order.
TEST(NavigationTest, ReceivedEventsReachTheSenderOnTheGuiThreadInOrder)
{
    struct ThreadRecorder : INavigationSender
    {
        bool sendNavigationAction(const Action& action) override
        {
            codes.push_back(action.code);
            // Once false it stays false, so a single call on a wrong thread is enough to fail the
            // test.
            onGui = onGui && QThread::currentThread() == QCoreApplication::instance()->thread();
            return true;
        }
        std::vector<int> codes;
        bool onGui = true;
    };
    NavigationController nav;
    ThreadRecorder pages;
    nav.addNavigationSender(1, &pages);
    std::thread pad([&nav] {
        for (int button : {0, 1, 2, 3})
            nav.receive(0x651, button, 1);
    });
    // After the join all four events have been received, but the GUI thread has not run its event
    // loop since. The empty list below therefore shows that receive() only queued them.
    pad.join();
    EXPECT_TRUE(pages.codes.empty()) << "nothing is called on the pad's thread";
    ASSERT_TRUE(TestEnv::waitUntil([&] { return pages.codes.size() == 4; }, 2000));
    // Buttons 0 to 3 map to the action codes 0 to 3, so the codes also show the order of arrival.
    EXPECT_EQ(pages.codes, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(pages.onGui);
}

TEST(NavigationTest, ManagerTurnsActionsIntoSignals)
{
    // The spies store signal arguments as QVariants, which needs both enums known to the meta-type
    // system.
    qRegisterMetaType<ActionType>();
    qRegisterMetaType<MoveDirection>();
    VtrlUI::NavigationManager manager;
    QSignalSpy actions(&manager, &VtrlUI::NavigationManager::navigationAction);
    QSignalSpy moves(&manager, &VtrlUI::NavigationManager::navigationMove);
    EXPECT_TRUE(manager.sendNavigationAction({Command::Press, int(ActionType::ButtonB), 1}));
    EXPECT_TRUE(manager.sendNavigationAction({Command::Release, int(ActionType::ButtonB), 0}));
    EXPECT_TRUE(manager.sendNavigationAction({Command::Move, int(MoveDirection::Left), -9000}));
    // An empty command is accepted as well, but raises neither signal.
    EXPECT_TRUE(manager.sendNavigationAction({Command::None, 0, 0}));
    // Press and Release share one signal, whose second argument is true for a press. Of the four
    // actions two end up here, one in moves and one nowhere.
    ASSERT_EQ(actions.count(), 2);
    EXPECT_EQ(actions.at(0).at(0).value<ActionType>(), ActionType::ButtonB);
    EXPECT_TRUE(actions.at(0).at(1).toBool());
    EXPECT_FALSE(actions.at(1).at(1).toBool());
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves.at(0).at(0).value<MoveDirection>(), MoveDirection::Left);
}

} // namespace
