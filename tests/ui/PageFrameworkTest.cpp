/*
 * Tests the life of the pages: how they are made, shown, hidden and driven by a pad, and what
 * happens when one cannot be built. A test usually calls start(), waits until loaded is above zero
 * and then works through the page manager, because the pages are made by the event loop and not by
 * start() itself. Results are read on both sides, from the C++ pages with their signals and from
 * the QML items. Tests that need a special page write its file before start(). The last one puts
 * its own handler in the place of the browser to see which links are opened.
 */
#include "ui/PageFrameworkFixture.h"

#include "common/LogCapture.h"
#include "common/Wait.h"

#include <QDesktopServices>
#include <QSettings>
#include <QSignalSpy>
#include <QThreadPool>

namespace {

using VtrlUI::Page;
using VtrlUI::PageID;

using PageFrameworkTest = PageFrameworkFixture;

// Every page's QML side is made once; the progress steps by ninths in creation order and
// the client hears once, when the last exists.
TEST_F(PageFrameworkTest, EveryPageIsMadeAtStartUpAndTheClientHearsOnce)
{
    start();
    // Early enough even after start(): the pages are made on the next turn of the event loop, so
    // the spy still sees the first step, 0.
    QSignalSpy progress(pages.get(), &VtrlUI::PageManager::loadProgressChanged);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return loaded > 0; }, 10000));
    // Gives a wrong second announcement time to arrive before the count is checked.
    TestEnv::settle(50);
    EXPECT_EQ(loaded, 1);
    ASSERT_EQ(progress.count(), 10) << "0, then one step per page";
    for (int i = 0; i < progress.count(); ++i)
        EXPECT_DOUBLE_EQ(progress.at(i).at(0).toDouble(), i / 9.0) << "step " << i;
    for (PageID id : cAll) {
        QQuickItem* qml = item(id);
        ASSERT_NE(qml, nullptr) << id;
        // The item's cppPage leads back to the C++ page that owns it, so both sides can reach each
        // other.
        EXPECT_EQ(qml->property("cppPage").value<QObject*>(), pages->page(id));
        EXPECT_FALSE(qml->isVisible());
        EXPECT_EQ(qml->parentItem(), nullptr) << "only the current page is in the host";
        // An item without a parent that belonged to the QML engine could be garbage collected
        // while its page still points to it.
        EXPECT_EQ(QQmlEngine::objectOwnership(qml), QQmlEngine::CppOwnership);
    }
    EXPECT_EQ(pages->createPage(VtrlUI::Home), nullptr) << "a page is made once";
    // The value -1 means that no page is current; loading the pages does not show one.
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
        // An int and not a PageID, because one step passes 3, an id that has no page.
        int show;
        PageID current;
        // Totals since the start of the test, not the signals of a single step.
        int homeShows;
        int homeHides;
    };
    // Showing Home twice leaves its count at 1, and the unknown id 3 hides nothing. Game then
    // hides Home, and the second visit to Home raises its shows to 2.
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
        // The item's visibility, its place in the host and the page's own flag have to agree for
        // each page after each step.
        for (PageID id : cAll) {
            const bool current = id == step.current;
            EXPECT_EQ(item(id)->isVisible(), current) << "step " << i << " page " << id;
            EXPECT_EQ(item(id)->parentItem() == host.get(), current) << "step " << i << " page " << id;
            EXPECT_EQ(pages->page(id)->isVisible(), current) << "step " << i << " page " << id;
        }
    }
    // Six calls but four changes: the repeated Home and the id without a page do not announce
    // anything.
    EXPECT_EQ(changed.count(), 4);
}

// From a pool thread the switches take effect on the GUI thread, in call order.
TEST_F(PageFrameworkTest, ShowingFromAnotherThreadLandsOnTheGuiThreadInOrder)
{
    start();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return loaded > 0; }, 10000));
    QSignalSpy changed(pages.get(), &VtrlUI::PageManager::currentPageChanged);
    // The task gets a plain pointer; the manager outlives it because the test waits for the pool
    // before going on.
    VtrlUI::PageManager* manager = pages.get();
    QThreadPool::globalInstance()->start([manager] {
        manager->showPage(VtrlUI::Terminate);
        manager->showPage(VtrlUI::User);
        manager->showPage(VtrlUI::Login);
    });
    // This blocks the GUI thread without running its event loop, so the three switches are still
    // queued at the next check.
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
    // Signal spies can be neither copied nor moved, so the map holds them by pointer. They are
    // made after Home is shown and count just the hides that streaming causes.
    std::map<PageID, std::unique_ptr<QSignalSpy>> hides;
    for (PageID id : cAll)
        hides[id] = std::make_unique<QSignalSpy>(pages->page(id), &Page::hided);
    QSignalSpy streaming(pages.get(), &VtrlUI::PageManager::isStreamingChanged);
    // Home was visible and the others never were, yet each of them announces one hide; only the
    // streaming page stays at 0.
    pages->setStreaming(true);
    for (PageID id : cAll)
        EXPECT_EQ(hides[id]->count(), id == VtrlUI::Streaming ? 0 : 1) << id;
    EXPECT_FALSE(item(VtrlUI::Home)->isVisible());
    // The counts below are the same as before, so ending the streaming hides no page again, and
    // Home is not brought back by it in the checks of the signal.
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
        // The page's name as the log line prints it, which is not its file name.
        const char* name;
    };
    // Two ways to fail: text that does not parse, and sound syntax that imports a module that does
    // not exist.
    const std::vector<Case> cases = {
        {"home.qml", "import QtQuick 2.15\nItem { this is not QML", "Home Page"},
        {"game.qml", "import QtQuick 2.15\nimport NoSuchModule 1.0\nItem {}", "Game Page"},
    };
    for (const Case& c : cases) {
        // Each case needs fresh objects and a full set of good files. Without this the second case
        // would still find the broken home.qml of the first.
        SetUp();
        write(c.file, c.text);
        // In place before start(), since the critical line is written while the pages are being
        // made.
        TestEnv::LogCapture log;
        start();
        ASSERT_TRUE(TestEnv::waitUntil([&] { return loaded > 0; }, 10000)) << c.file;
        // The broken page counts as a finished step too; otherwise the progress would stop short
        // of 1 and the client would wait for ever.
        EXPECT_DOUBLE_EQ(pages->loadProgress(), 1.0) << c.file;
        EXPECT_EQ(log.count(QStringLiteral("UI.Page: The page %1 could not be built:").arg(QLatin1String(c.name))), 1)
            << log.lines().join('\n').toStdString();
        // QLatin1String makes this a comparison of the text and not of two pointers.
        const PageID broken = c.name == QLatin1String("Home Page") ? VtrlUI::Home : VtrlUI::Game;
        EXPECT_EQ(item(broken), nullptr);
        pages->showPage(VtrlUI::Login);
        EXPECT_TRUE(item(VtrlUI::Login)->isVisible()) << c.file;
        // Showing a page without an item is allowed and leaves a warning in the log.
        pages->showPage(broken);
        EXPECT_TRUE(log.contains(QStringLiteral("qmlPage not ready:"))) << c.file;
        TearDown();
    }
}

// A page reads and writes its QML item's properties; without the property both fail.
TEST_F(PageFrameworkTest, APageReachesItsItemsProperties)
{
    // Replaces the plain user page with one that has a property to read and write; this must
    // happen before start() loads the file.
    write("user.qml", "import QtQuick 2.15\nimport \"qrc:/desktop\" as D\nD.Page { property int answer: 41 }\n");
    start();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return loaded > 0; }, 10000));
    Page* page = pages->page(VtrlUI::User);
    EXPECT_EQ(page->readQmlProperty("answer").toInt(), 41);
    EXPECT_TRUE(page->writeQmlProperty(QStringLiteral("answer"), 42));
    // Read from the item itself, so the write is known to have reached the QML side.
    EXPECT_EQ(item(VtrlUI::User)->property("answer").toInt(), 42);
    EXPECT_FALSE(page->writeQmlProperty(QStringLiteral("question"), 1));
    // A missing property reads as an invalid QVariant, which callers can tell apart from a real 0
    // or an empty text.
    EXPECT_FALSE(page->readQmlProperty("question").isValid());
}

} // namespace

namespace {

// A page with two groups and an inner one, driven the way a pad drives it: page-mode actions
// through the page manager into the page's QML navigation.
const char* const cNavPage = R"(import QtQuick 2.15
import VtrlNavigation 1.0 as VN
import "qrc:/desktop" as D
import "qrc:/GCNavigation" as G
D.Page {
    id: page
    property var log: []
    function focused() {
        var names = []
        for (var i = 0; i < page.children.length; ++i)
            if (page.children[i].navFocus === true)
                names.push(page.children[i].objectName)
        for (var j = 0; j < innerItems.children.length; ++j)
            if (innerItems.children[j].navFocus === true)
                names.push(innerItems.children[j].objectName)
        return names.join(",")
    }
    Item { id: a0; objectName: "a0"; property bool navFocus: false }
    Item { id: a1; objectName: "a1"; property bool navFocus: false; VN.NavGroup.group: inner }
    Item { id: a2; objectName: "a2"; property bool navFocus: false }
    Item { id: b0; objectName: "b0"; property bool navFocus: false }
    Item { id: b1; objectName: "b1"; property bool navFocus: false }
    Item { id: hidden; objectName: "hidden"; visible: false; property bool navFocus: false }
    Item {
        id: innerItems
        Item { id: i0; objectName: "i0"; property bool navFocus: false }
        Item { id: i1; objectName: "i1"; property bool navFocus: false }
    }
    G.NavGroup { id: top; items: [a0, a1, hidden, a2]; onItemActivated: page.log.push("top " + index) }
    G.NavGroup { id: bottom; layout: VN.NavGroup.Vertical; items: [b0, b1]; onExit: page.log.push("bottom exit") }
    G.NavGroup { id: inner; items: [i0, i1]; onExit: page.log.push("inner exit") }
    onCtrlLTPressed: page.log.push("lt " + value)
    onCtrlRTReleased: page.log.push("rt released")
    Component.onCompleted: {
        appendNavGroup(top)
        appendNavGroup(bottom)
        activateNavGroup(0)
    }
}
)";

} // namespace

TEST_F(PageFrameworkTest, PageModeActionsMoveTheHighlightThroughTheGroups)
{
    // On completion the page activates its first group, so a0 has the highlight before the first
    // step, and one move to the right leads to a1.
    write("home.qml", cNavPage);
    start();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return loaded > 0; }, 10000));
    pages->showPage(VtrlUI::Home);
    QQuickItem* page = item(VtrlUI::Home);
    ASSERT_NE(page, nullptr);
    using VtrlUI::Navigation::ActionType;
    using VtrlUI::Navigation::Command;
    using VtrlUI::Navigation::MoveDirection;
    const auto move = [](MoveDirection d) { return VtrlUI::Navigation::Action{Command::Move, int(d), 0}; };
    // The value matters for the triggers, where the page passes it on: 20000 comes back in the log
    // as "lt 20000".
    const auto press = [](ActionType t, int16_t v = 1) {
        return VtrlUI::Navigation::Action{Command::Press, int(t), v};
    };
    const auto release = [](ActionType t) { return VtrlUI::Navigation::Action{Command::Release, int(t), 0}; };
    struct Step
    {
        VtrlUI::Navigation::Action action;
        // The names of all highlighted items joined by commas, so two highlights at once, or none,
        // fail the comparison too.
        const char* focused;
        // The one line the step adds to the page's log; when empty, the log must not grow.
        const char* logged;
    };
    // The steps build on each other. From b0, Left returns to a2, where the first group was left.
    // ButtonB in the bottom group reports the exit but keeps b0, as no group encloses it. ButtonA
    // on a1 logs "top 1" and enters the inner group attached to that item; ButtonB there logs the
    // inner exit and gives the highlight back to a1.
    const std::vector<Step> steps = {
        {move(MoveDirection::Right), "a1", ""},
        // The invisible item is skipped.
        {move(MoveDirection::Right), "a2", ""},
        // Past the last item the next group takes over.
        {move(MoveDirection::Right), "b0", ""},
        {move(MoveDirection::Down), "b1", ""},
        {move(MoveDirection::Up), "b0", ""},
        {press(ActionType::ButtonB), "b0", "bottom exit"},
        {move(MoveDirection::Left), "a2", ""},
        {move(MoveDirection::Left), "a1", ""},
        {move(MoveDirection::None), "a1", ""},
        {press(ActionType::ButtonA), "i0", "top 1"},
        {move(MoveDirection::Right), "i1", ""},
        {press(ActionType::ButtonB), "a1", "inner exit"},
        {press(ActionType::ButtonLT, 20000), "a1", "lt 20000"},
        {release(ActionType::ButtonRT), "a1", "rt released"},
        {press(ActionType::ButtonBack), "a1", ""},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        const int before = page->property("log").toList().size();
        // True means that a current page took the action, not that something changed: ButtonBack
        // moves nothing and logs nothing, yet returns true.
        EXPECT_TRUE(pages->sendNavigationAction(step.action)) << "step " << i;
        QVariant focused;
        // A QML function without declared types returns a QVariant, so the return argument must
        // have exactly that type.
        QMetaObject::invokeMethod(page, "focused", Q_RETURN_ARG(QVariant, focused));
        EXPECT_EQ(focused.toString(), QString::fromLatin1(step.focused)) << "step " << i;
        const QVariantList log = page->property("log").toList();
        if (*step.logged) {
            ASSERT_EQ(log.size(), before + 1) << "step " << i;
            EXPECT_EQ(log.back().toString(), QString::fromLatin1(step.logged)) << "step " << i;
        } else {
            EXPECT_EQ(log.size(), before) << "step " << i;
        }
    }
}

// A group whose index points beyond its items starts again at the first.
TEST_F(PageFrameworkTest, AGroupPastItsItemsStartsAtTheFirst)
{
    write("home.qml", cNavPage);
    start();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return loaded > 0; }, 10000));
    QQuickItem* page = item(VtrlUI::Home);
    ASSERT_NE(page, nullptr);
    QVariant group;
    // The group activated on completion, which is the first one the page appended.
    QMetaObject::invokeMethod(page, "getCurrentNavGroup", Q_RETURN_ARG(QVariant, group));
    QObject* top = group.value<QObject*>();
    ASSERT_NE(top, nullptr);
    // Takes the highlight off a0 first, so finding it there at the end proves that
    // enableCurrentItem() set it.
    QMetaObject::invokeMethod(top, "disableCurrentItem");
    // The group has four items, so 9 points past the end; enabling has to fall back to 0 instead
    // of reading beyond the list.
    top->setProperty("currentItem", 9);
    QMetaObject::invokeMethod(top, "enableCurrentItem");
    EXPECT_EQ(top->property("currentItem").toInt(), 0);
    QVariant focused;
    QMetaObject::invokeMethod(page, "focused", Q_RETURN_ARG(QVariant, focused));
    EXPECT_EQ(focused.toString(), QStringLiteral("a0"));
    // This page was never shown. Its navigation functions work all the same, but the manager has
    // no page to hand an action to and returns false.
    ASSERT_EQ(pages->currentPage(), -1);
    EXPECT_FALSE(pages->sendNavigationAction({VtrlUI::Navigation::Command::Press, 0, 1})) << "no page is current";
}

namespace {

// Records what would reach the browser.
class Browser : public QObject
{
    Q_OBJECT
public:
    // From here on QDesktopServices::openUrl() calls the slot open() for https links instead of
    // starting a browser. The slot is found by name, so it has to stay a slot with a QUrl
    // argument.
    Browser() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // The handler is process-wide and holds a pointer to this object, so it must be removed before
    // the object goes.
    ~Browser() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    std::vector<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

} // namespace

// The login page's two documents come from the media host the store names; no third.
TEST_F(PageFrameworkTest, DocumentLinksOpenThePoliciesFromTheMediaHost)
{
    // Stored before the page manager exists, so the address is there whenever it is read.
    QSettings().setValue(QStringLiteral("Service/mediaAddress"), QStringLiteral("https://media.example"));
    QSettings().sync();
    start();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return loaded > 0; }, 10000));
    Browser browser;
    Page* login = pages->page(VtrlUI::Login);
    // Q_ARG must name the parameter type exactly; with int the call would not find a method that
    // takes uint.
    for (uint index : {0u, 1u, 2u})
        QMetaObject::invokeMethod(login, "linkClicked", Q_ARG(uint, index));
    // Comparing the whole list checks the order as well: index 0 opens the privacy policy, 1 the
    // terms of use, and 2 adds nothing.
    EXPECT_EQ(browser.opened,
              (std::vector<QUrl>{QUrl(QStringLiteral("https://media.example/media/privacy_policy.pdf")),
                                 QUrl(QStringLiteral("https://media.example/media/terms_of_use.pdf"))}));
}

#include "PageFrameworkTest.moc"
