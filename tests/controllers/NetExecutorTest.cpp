/*
 * Queues operations on the executor and checks, from the lines they leave behind, which thread
 * each step ran on and in what order. An operation passes its pre-function, then runs on a pool
 * thread, then hands its result to its post-function; a refused one skips the middle step. Journal
 * is written from both threads and so takes a lock, while the lists filled by post-functions
 * belong to the test's thread. The last test sends real requests to a scripted peer and reads what
 * ends up in the result.
 */
#include "controllers/NetExecutor.h"
#include "cloud/RestFixture.h"
#include "cloud/actions/vanstore/GameInfo.h"
#include "common/Wait.h"
#include "controllers/NetOperation.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Controllers::INetOperation;

// What the operations of a test did, in the order they did it.
struct Journal
{
    void note(const std::string& line)
    {
        std::lock_guard<std::mutex> guard(lock);
        lines.push_back(line);
    }
    std::vector<std::string> all()
    {
        // Returns a copy made under the lock, so a test can compare it while the pool thread goes
        // on writing.
        std::lock_guard<std::mutex> guard(lock);
        return lines;
    }
    std::mutex lock;
    std::vector<std::string> lines;
};

// Sleeps on the pool thread it runs on and writes down where it ran.
class Sleeper : public Controllers::NetOperation
{
public:
    Sleeper(Journal& journal, std::string name, int ms, QThread* gui)
        : _journal(journal),
          _name(std::move(name)),
          _ms(ms),
          _gui(gui)
    {
    }
    void exec() override
    {
        // The suffix appears only when the thread is wrong. The expected lists have no suffixes,
        // so a run on the GUI thread fails the comparison.
        _journal.note(_name + " begins" + (QThread::currentThread() == _gui ? " on the GUI thread" : ""));
        std::this_thread::sleep_for(std::chrono::milliseconds(_ms));
        _journal.note(_name + " ends");
        setResult(nlohmann::json::object(), _name, 200);
    }
    bool isSuccess() const override { return true; }

private:
    // Held by reference, so the journal has to outlive the operation. The tests declare it before
    // the executor for that reason.
    Journal& _journal;
    std::string _name;
    int _ms;
    QThread* _gui;
};

// One request of the service, as the account flows run them.
class GameRequest : public Controllers::NetOperation
{
public:
    GameRequest(Cloud::Messages::Sender* sender, unsigned id)
        : _sender(sender),
          _id(id)
    {
    }
    void exec() override
    {
        Cloud::Actions::Vanstore::GameInfo info(_id);
        _ok = info.execute(_sender);
        // Set whether or not the request succeeded, so the status and body of a refusal reach the
        // result too.
        setResult(info.jsonResp(), "game", info.resCode());
    }
    bool isSuccess() const override { return _ok; }

private:
    Cloud::Messages::Sender* _sender;
    unsigned _id;
    bool _ok = false;
};

TEST(NetExecutor, RunsOneAtATimeInOrderAndSkipsTheRefused)
{
    Journal journal;
    Controllers::NetExecutor executor;
    QThread* gui = QThread::currentThread();
    std::vector<std::string> completed;
    const auto make = [&](const std::string& name, int ms, bool allowed) {
        auto operation = std::make_unique<Sleeper>(journal, name, ms, gui);
        // The name is captured by value because the function runs after this call of make has
        // returned.
        operation->setPreFn([&journal, name, allowed, gui] {
            journal.note(name + " checked" + (QThread::currentThread() == gui ? "" : " off the GUI thread"));
            return allowed;
        });
        operation->setPostFn([&, name, gui](std::shared_ptr<INetOperation::Result> result) {
            completed.push_back(name + ":" + result->text +
                                (QThread::currentThread() == gui ? "" : " off the GUI thread"));
        });
        return operation;
    };
    EXPECT_TRUE(executor.canExecute());
    executor.execute(make("one", 80, true));
    EXPECT_FALSE(executor.canExecute());
    // Queued while "one" still sleeps its 80 ms.
    executor.execute(make("two", 10, false));
    executor.execute(make("three", 40, true));
    executor.execute(make("four", 10, true));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return completed.size() == 4; }, 5000));
    // "two checked" follows "one ends": the pre-function is asked when the operation's turn comes,
    // not when it is queued. "two" never begins, and "three" is checked right after it.
    EXPECT_EQ(journal.all(),
              (std::vector<std::string>{"one checked", "one begins", "one ends", "two checked", "three checked",
                                        "three begins", "three ends", "four checked", "four begins", "four ends"}));
    // The refused operation completes as well, with the text "refused" in place of its own name,
    // since its exec never set a result.
    EXPECT_EQ(completed, (std::vector<std::string>{"one:one", "two:refused", "three:three", "four:four"}));
    EXPECT_TRUE(executor.canExecute());
}

TEST(NetExecutor, DestroyingItWaitsForTheRunningWork)
{
    Journal journal;
    int completions = 0;
    {
        Controllers::NetExecutor executor;
        auto operation = std::make_unique<Sleeper>(journal, "slow", 200, QThread::currentThread());
        operation->setPostFn([&](std::shared_ptr<INetOperation::Result>) { ++completions; });
        executor.execute(std::move(operation));
        // Leaves the scope only once "slow begins" is written, so the destructor meets work in
        // progress with most of its 200 ms to go.
        ASSERT_TRUE(TestEnv::waitUntil([&] { return !journal.all().empty(); }, 5000));
    }
    EXPECT_EQ(journal.all(), (std::vector<std::string>{"slow begins", "slow ends"}));
    // The work ran to its end, yet its post-function was not called.
    EXPECT_EQ(completions, 0);
}

class NetExecutorRest : public CloudTest::RestFixture
{};

// The result carries what the service said, and replaces the one before.
TEST_F(NetExecutorRest, ResultCarriesTheServicesAnswer)
{
    struct Case
    {
        int status;
        QByteArray body;
        std::string errorMessage;
        int errorCode;
        bool success;
    };
    // A JSON error body fills the message and the code: 403 gives "Wait 60" and 4031. A body that
    // is not JSON leaves them at "" and 0, and only the status and the success flag tell of the
    // failure.
    const std::vector<Case> cases = {
        {403, R"({"error_code":4031,"error_message":"Wait 60"})", "Wait 60", 4031, false},
        {200, R"({"data":{"name":"x"}})", "", 0, true},
        {500, "not json", "", 0, false},
    };
    Controllers::NetExecutor executor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        peer.script("GET", "/vanstore/applications/5", Peers::RestPeer::Reply::of(c.status, c.body));
        // New in each pass, so the wait below cannot be satisfied by the previous case's result.
        std::shared_ptr<INetOperation::Result> got;
        auto operation = std::make_unique<GameRequest>(sender(), 5);
        operation->setPostFn([&](std::shared_ptr<INetOperation::Result> result) { got = std::move(result); });
        executor.execute(std::move(operation));
        ASSERT_TRUE(TestEnv::waitUntil([&] { return got != nullptr; }, 10000));
        EXPECT_EQ(got->status, c.status);
        EXPECT_EQ(got->errorMessage, c.errorMessage);
        EXPECT_EQ(got->errorCode, c.errorCode);
        EXPECT_EQ(got->success, c.success);
        EXPECT_EQ(got->text, "game");
    }
}

} // namespace
