#include "ui/PageFixture.h"

#include "common/LogCapture.h"
#include "common/Wait.h"

#include <QSignalSpy>
#include <QThreadPool>

namespace {

using VtrlUI::Page;
using VtrlUI::PageID;

using PageFrameworkTest = PageFixture;

// Every page's QML side is made once; the progress steps by ninths in creation order and
// the client hears once, when the last exists.
TEST_F(PageFrameworkTest, EveryPageIsMadeAtStartUpAndTheClientHearsOnce)
{
    start();
    QSignalSpy progress(pages.get(), &VtrlUI::PageManager::loadProgressChanged);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return loaded > 0; }, 10000));
    TestEnv::settle(50);
    EXPECT_EQ(loaded, 1);
    ASSERT_EQ(progress.count(), 10) << "0, then one step per page";
    for (int i = 0; i < progress.count(); ++i)
        EXPECT_DOUBLE_EQ(progress.at(i).at(0).toDouble(), i / 9.0) << "step " << i;
    for (PageID id : cAll) {
        QQuickItem* qml = item(id);
        ASSERT_NE(qml, nullptr) << id;
        EXPECT_EQ(qml->property("cppPage").value<QObject*>(), pages->page(id));
        EXPECT_FALSE(qml->isVisible());
        EXPECT_EQ(qml->parentItem(), nullptr) << "only the current page is in the host";
        EXPECT_EQ(QQmlEngine::objectOwnership(qml), QQmlEngine::CppOwnership);
    }
    EXPECT_EQ(pages->createPage(VtrlUI::Home), nullptr) << "a page is made once";
    EXPECT_EQ(pages->currentPage(), -1);
}

// One page at a time in the host; showing the current page again changes nothing, an id
// without a page nothing at all.
TEST_F(PageFrameworkTest, PagesAreShownOneAtATime)
{
    start();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return loaded > 0; }, 10000));
    QSignalSpy homeShown(pages->page(VtrlUI::Home), &Page::showed);
    QSignalSpy homeHidden(pages->page(VtrlUI::Home), &Page::hided);
    QSignalSpy changed(pages.get(), &VtrlUI::PageManager::currentPageChanged);
    struct Step
    {
        int show;
        PageID current;
        int homeShows;
        int homeHides;
    };
    const std::vector<Step> steps = {
        {VtrlUI::Home, VtrlUI::Home, 1, 0},
        {VtrlUI::Home, VtrlUI::Home, 1, 0},
        {3, VtrlUI::Home, 1, 0},
        {VtrlUI::Game, VtrlUI::Game, 1, 1},
        {VtrlUI::Home, VtrlUI::Home, 2, 1},
        {VtrlUI::Maintenance, VtrlUI::Maintenance, 2, 2},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        pages->qmlShowPage(step.show);
        EXPECT_EQ(pages->currentPage(), step.current) << "step " << i;
        EXPECT_EQ(homeShown.count(), step.homeShows) << "step " << i;
        EXPECT_EQ(homeHidden.count(), step.homeHides) << "step " << i;
        for (PageID id : cAll) {
            const bool current = id == step.current;
            EXPECT_EQ(item(id)->isVisible(), current) << "step " << i << " page " << id;
            EXPECT_EQ(item(id)->parentItem() == host.get(), current) << "step " << i << " page " << id;
            EXPECT_EQ(pages->page(id)->isVisible(), current) << "step " << i << " page " << id;
        }
    }
    EXPECT_EQ(changed.count(), 4);
}

// From a pool thread the switches take effect on the GUI thread, in call order.
TEST_F(PageFrameworkTest, ShowingFromAnotherThreadLandsOnTheGuiThreadInOrder)
{
    start();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return loaded > 0; }, 10000));
    QSignalSpy changed(pages.get(), &VtrlUI::PageManager::currentPageChanged);
    VtrlUI::PageManager* manager = pages.get();
    QThreadPool::globalInstance()->start([manager] {
        manager->showPage(VtrlUI::Terminate);
        manager->showPage(VtrlUI::User);
        manager->showPage(VtrlUI::Login);
    });
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(pages->currentPage(), -1) << "nothing happens on the calling thread";
    ASSERT_TRUE(TestEnv::waitUntil([&] { return changed.count() == 3; }, 3000));
    EXPECT_EQ(changed.at(0).at(0).toInt(), VtrlUI::Terminate);
    EXPECT_EQ(changed.at(1).at(0).toInt(), VtrlUI::User);
    EXPECT_EQ(changed.at(2).at(0).toInt(), VtrlUI::Login);
    EXPECT_TRUE(item(VtrlUI::Login)->isVisible());
    EXPECT_FALSE(item(VtrlUI::User)->isVisible());
}

// Streaming hides every other page, also those never shown; leaving it only announces.
TEST_F(PageFrameworkTest, StreamingHidesEveryOtherPage)
{
    start();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return loaded > 0; }, 10000));
    pages->showPage(VtrlUI::Home);
    std::map<PageID, std::unique_ptr<QSignalSpy>> hides;
    for (PageID id : cAll)
        hides[id] = std::make_unique<QSignalSpy>(pages->page(id), &Page::hided);
    QSignalSpy streaming(pages.get(), &VtrlUI::PageManager::isStreamingChanged);
    pages->setStreaming(true);
    for (PageID id : cAll)
        EXPECT_EQ(hides[id]->count(), id == VtrlUI::Streaming ? 0 : 1) << id;
    EXPECT_FALSE(item(VtrlUI::Home)->isVisible());
    pages->setStreaming(false);
    for (PageID id : cAll)
        EXPECT_EQ(hides[id]->count(), id == VtrlUI::Streaming ? 0 : 1) << id;
    ASSERT_EQ(streaming.count(), 2);
    EXPECT_TRUE(streaming.at(0).at(0).toBool());
    EXPECT_FALSE(streaming.at(1).at(0).toBool());
    EXPECT_TRUE(pages->isStreaming() == false);
}

// A page whose QML does not build still ends the loading, with a critical line naming it;
// the other pages work and showing the broken one only warns.
TEST_F(PageFrameworkTest, APageThatFailsToLoadEndsTheLoadingWithACriticalLine)
{
    struct Case
    {
        const char* file;
        QByteArray text;
        const char* name;
    };
    const std::vector<Case> cases = {
        {"home.qml", "import QtQuick 2.15\nItem { this is not QML", "Home Page"},
        {"game.qml", "import QtQuick 2.15\nimport NoSuchModule 1.0\nItem {}", "Game Page"},
    };
    for (const Case& c : cases) {
        SetUp();
        write(c.file, c.text);
        TestEnv::LogCapture log;
        start();
        ASSERT_TRUE(TestEnv::waitUntil([&] { return loaded > 0; }, 10000)) << c.file;
        EXPECT_DOUBLE_EQ(pages->loadProgress(), 1.0) << c.file;
        EXPECT_EQ(log.count(QStringLiteral("UI.Page: The page %1 could not be built:").arg(QLatin1String(c.name))), 1)
            << log.lines().join('\n').toStdString();
        const PageID broken = c.name == QLatin1String("Home Page") ? VtrlUI::Home : VtrlUI::Game;
        EXPECT_EQ(item(broken), nullptr);
        pages->showPage(VtrlUI::Login);
        EXPECT_TRUE(item(VtrlUI::Login)->isVisible()) << c.file;
        pages->showPage(broken);
        EXPECT_TRUE(log.contains(QStringLiteral("qmlPage not ready:"))) << c.file;
        TearDown();
    }
}

// A page reads and writes its QML item's properties; without the property both fail.
TEST_F(PageFrameworkTest, APageReachesItsItemsProperties)
{
    write("user.qml", "import QtQuick 2.15\nimport \"qrc:/desktop\" as D\nD.Page { property int answer: 41 }\n");
    start();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return loaded > 0; }, 10000));
    struct Probe : Page
    {
        using Page::readQmlProperty;
        using Page::writeQmlProperty;
    };
    auto* page = static_cast<Probe*>(pages->page(VtrlUI::User));
    EXPECT_EQ(page->readQmlProperty("answer").toInt(), 41);
    EXPECT_TRUE(page->writeQmlProperty(QStringLiteral("answer"), 42));
    EXPECT_EQ(item(VtrlUI::User)->property("answer").toInt(), 42);
    EXPECT_FALSE(page->writeQmlProperty(QStringLiteral("question"), 1));
    EXPECT_FALSE(page->readQmlProperty("question").isValid());
}

} // namespace
