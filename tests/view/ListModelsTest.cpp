/*
 * Three list models are updated and the result is read back on the test's own thread, which stands
 * in for the GUI thread. The first filling comes from a worker that is joined, and the test then
 * waits until the posted changes have been applied. A QAbstractItemModelTester in Fatal mode stays
 * attached to each model, so a wrong reset, insert or move signal aborts the run.
 */
#include "common/LogCapture.h"
#include "common/Wait.h"
#include "view/AudioDevicesModel.h"
#include "view/CLModel.h"
#include "view/PingsModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using Tester = QAbstractItemModelTester;

// The role number is found by searching roleNames() for the name. An unknown name gives key 0,
// which is Qt::DisplayRole, so a misspelt role does not fail here but in the caller's comparison.
QVariant role(const QAbstractItemModel& model, int row, const char* name)
{
    return model.data(model.index(row, 0), model.roleNames().key(name));
}

// Filled from a worker thread: every swap shows the latest lines, the log counts the lines
// after the copy, and a view reading during the swap sees none.
TEST(ListModels, ChangelogLinesSwapInWholeOnTheGuiThread)
{
    TestEnv::LogCapture log;
    VtrlUI::CLModel lines;
    Tester tester(&lines, Tester::FailureReportingMode::Fatal);
    std::vector<int> rowsDuringSwap;
    // Runs when a reset begins and records the row count a view would read at that moment.
    QObject::connect(&lines, &VtrlUI::CLModel::modelAboutToBeReset, &lines,
                     [&] { rowsDuringSwap.push_back(lines.rowCount()); });
    std::thread worker([&] {
        lines.update({{"1.2.0", true}, {"Faster start", false}, {"Fewer stalls", false}});
        lines.update({{"1.3.0", true}, {"Clips", false}});
    });
    worker.join();
    // join() runs no event loop, so both updates are still waiting and the model must look empty.
    EXPECT_EQ(lines.rowCount(), 0) << "swapped on the worker's thread";
    ASSERT_TRUE(TestEnv::waitUntil([&] { return rowsDuringSwap.size() == 2; }, 2000));
    // The second zero is the telling one: the three lines of 1.2.0 were in place, yet no row may
    // be visible while they are replaced.
    EXPECT_EQ(rowsDuringSwap, (std::vector<int>{0, 0}));
    ASSERT_EQ(lines.rowCount(), 2);
    EXPECT_EQ(role(lines, 0, "text").toString(), "1.3.0");
    EXPECT_TRUE(role(lines, 0, "isTitle").toBool());
    EXPECT_FALSE(role(lines, 1, "isTitle").toBool());
    EXPECT_TRUE(log.contains("[ CLModel ] reset end, rowCount:  2") ||
                log.contains("[ CLModel ] reset end, rowCount: 2"));

    lines.update({});
    ASSERT_TRUE(TestEnv::waitUntil([&] { return lines.rowCount() == 0 && rowsDuringSwap.size() == 3; }, 2000));
}

TEST(ListModels, PingsKeepOneRowPerPlaceLowestFirst)
{
    Core::View::PingsModel pings;
    Tester tester(&pings, Tester::FailureReportingMode::Fatal);
    struct Add
    {
        const char* name;
        unsigned ping;
        float value;
    };
    // Paris arrives with 30, 40 and then 10. It must end as one row with 10, ahead of Berlin at 20
    // and Madrid at 25.
    const std::vector<Add> adds = {
        {"Paris", 30, 0.3f}, {"Berlin", 20, 0.2f}, {"Paris", 40, 0.4f}, {"Madrid", 25, 0.25f}, {"Paris", 10, 0.1f},
    };
    std::thread worker([&] {
        for (const Add& add : adds)
            pings.addPing(add.name, add.ping, add.value);
    });
    worker.join();
    // Three rows exist as soon as Madrid is added, with Berlin on top, so the wait also asks for
    // the final 10 in row 0.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return pings.count() == 3 && role(pings, 0, "ping").toUInt() == 10; }, 2000));
    const std::vector<std::pair<QString, unsigned>> expected = {{"Paris", 10}, {"Berlin", 20}, {"Madrid", 25}};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(role(pings, row, "name").toString(), expected[size_t(row)].first);
        EXPECT_EQ(role(pings, row, "ping").toUInt(), expected[size_t(row)].second);
    }
    EXPECT_FLOAT_EQ(role(pings, 0, "value").toFloat(), 0.1f);
    QSignalSpy count(&pings, &Core::View::PingsModel::countChanged);
    pings.clear();
    EXPECT_EQ(pings.rowCount(), 0);
    ASSERT_EQ(count.count(), 1);
    EXPECT_EQ(count.at(0).at(0).toInt(), 0);
}

// An open device menu keeps its place while the devices stay the same.
TEST(ListModels, AudioDevicesResetOnlyWhenTheListChanged)
{
    VtrlUI::AudioDevicesModel devices;
    Tester tester(&devices, Tester::FailureReportingMode::Fatal);
    QSignalSpy resets(&devices, &VtrlUI::AudioDevicesModel::modelReset);
    const std::vector<VtrlUI::AudioDevicesModel::Device> first = {{0, "Built-in Output"}, {3, "Headset"}};
    std::thread worker([&] {
        devices.updateDevices(first);
        devices.updateDevices(first);
    });
    worker.join();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return devices.count() == 2; }, 2000));
    // The wait above can end after the first update. This pause lets the second, equal one arrive,
    // so that an extra reset would be counted.
    TestEnv::settle(20);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(role(devices, 1, "deviceIndex").toUInt(), 3u);
    EXPECT_EQ(role(devices, 1, "name").toString(), "Headset");
    // The count and the indices are unchanged and only one name differs, which must still count as
    // a changed list.
    devices.updateDevices({{0, "Built-in Output"}, {3, "Headset (HFP)"}});
    ASSERT_TRUE(TestEnv::waitUntil([&] { return resets.count() == 2; }, 2000));
    EXPECT_EQ(role(devices, 1, "name").toString(), "Headset (HFP)");
}

} // namespace
