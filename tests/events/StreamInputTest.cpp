/*
 * Drives a shown stream with real X pointer and key events and checks what the host peer receives
 * while something covers the picture and after it goes. The fixture connects the peers and starts
 * capture; a test then notes the current frame count, acts, and searches the frames from that
 * index on. Waits are used where a message must arrive, and fixed pauses where none may. The later
 * tests use the same running stream for the host cursor, the stream switches and the quit
 * question.
 */
#include "CurFile.h"
#include "StreamFixture.h"

#include "controllers/ModalsController.h"
#include "controllers/StreamingController.h"

#include <QCursor>
#include <QGuiApplication>

#include <linux/input-event-codes.h>

#include <functional>
#include <optional>

namespace {

// What covers the stream, and how it comes and goes.
struct Cover
{
    // Names the failing cover in the test trace.
    const char* name;
    // Called with true to put the cover up and with false to take it away.
    std::function<void(VtrlUI::UIModel*, bool)> set;
};

// The cover tests loop over this table, so a new entry is tried alone and in both orders with
// every other one. The entries set the model directly, which shows that capture follows the
// model's state and does not depend on the controller's overlay call.
const Cover cCovers[] = {
    {"overlay", [](VtrlUI::UIModel* m, bool on) { m->setOverlayVisible(on); }},
    {"custom dialog", [](VtrlUI::UIModel* m, bool on) { m->setCustomDialogVisible(on); }},
    {"inactivity", [](VtrlUI::UIModel* m, bool on) { m->setTimeoutVisible(on); }},
    {"message", [](VtrlUI::UIModel* m, bool on) { m->setMessage_Visible(on); }},
    {"exit", [](VtrlUI::UIModel* m, bool on) { m->setExit_Visible(on); }},
};

class StreamInputTest : public StreamFixture
{
protected:
    // Reads the capture state, which differs from the model's stream-started flag: a stream can be
    // shown and still not be captured, for example under the overlay.
    bool capturing() const { return controller->events()->isStreamStarted(); }

    // The position messages sent after frame index from.
    std::vector<nlohmann::json> moves(int from) const
    {
        // Parsing runs with exceptions off, so a frame that is not JSON yields a discarded value,
        // fails is_object() and is passed over.
        std::vector<nlohmann::json> result;
        const auto frames = peer.frames();
        for (int i = from; i < frames.size(); ++i) {
            const auto m = nlohmann::json::parse(frames[i].payload.toStdString(), nullptr, false);
            if (m.is_object() && m.value("type", "") == "mouse" && m.value("action", "") == "move")
                result.push_back(m);
        }
        return result;
    }

    bool sawMessage(int from, const char* type, const char* action) const
    {
        // Takes its own start index, where the fixture's sent() counts from the end of the set-up.
        // A test can so tell a repeated announcement from an earlier one of the same type.
        const auto frames = peer.frames();
        for (int i = from; i < frames.size(); ++i) {
            const auto m = nlohmann::json::parse(frames[i].payload.toStdString(), nullptr, false);
            if (m.is_object() && m.value("type", "") == type && m.value("action", "") == action)
                return true;
        }
        return false;
    }

    // Opens the overlay, moves the pointer while it is up, closes it; the frames from then on
    // are the ones the return sent.
    int overlayRoundTrip(int x, int y)
    {
        // The index is taken after the pause and before the overlay closes, so frames still on
        // their way from the opening are not counted as the return's. The wait uses EXPECT because
        // a gtest ASSERT cannot be used in a function that returns a value.
        controller->showStreamingOverlay(true);
        keys.moveTo(x, y);
        TestEnv::settle(150);
        const int from = peer.frames().size();
        controller->showStreamingOverlay(false);
        // The announcements come before any position: wait for them, then for stragglers.
        EXPECT_TRUE(TestEnv::waitUntil([&] { return sawMessage(from, "mouse", "connected"); }, 3000));
        TestEnv::settle(150);
        return from;
    }
};

TEST_F(StreamInputTest, TheOverlayReleasesHeldKeysAndBlocksInputUntilItCloses)
{
    ASSERT_TRUE(capturing());
    // A is left pressed on purpose, so that the overlay opens over a held key.
    keys.key(KEY_A, true);
    ASSERT_TRUE(waitForKeys(1));
    controller->showStreamingOverlay(true);
    EXPECT_TRUE(model->overlayVisible());
    EXPECT_TRUE(controller->streamingOverlayVisible());
    EXPECT_FALSE(capturing());
    // The held key and the recovery keys (Escape among them) are let go on the host.
    ASSERT_TRUE(TestEnv::waitUntil(
        [&] {
            // The list is copied once so that begin and end belong to the same vector. Scancode 30
            // is A and 1 is Escape; a count of exactly one also catches a key that is released
            // twice.
            const auto all = keysSent();
            return std::count(all.begin(), all.end(), Key{false, 30}) == 1 &&
                   std::count(all.begin(), all.end(), Key{false, 1}) == 1;
        },
        3000));
    // Counted after the releases have arrived, since they would otherwise look like input that
    // leaked through the overlay.
    const size_t before = keysSent().size();
    // The user now really lets go of A. The host has already been told, so this release must not
    // reach it, and neither may the press and release of B.
    keys.key(KEY_A, false);
    keys.key(KEY_B, true);
    keys.key(KEY_B, false);
    TestEnv::settle(200);
    EXPECT_EQ(keysSent().size(), before) << "input reached the host under the overlay";

    // The language and mouse announcements must be sent anew when the overlay closes; starting
    // from this index keeps the ones from the set-up out of the search.
    const int from = peer.frames().size();
    controller->showStreamingOverlay(false);
    EXPECT_FALSE(model->overlayVisible());
    EXPECT_TRUE(capturing());
    EXPECT_TRUE(TestEnv::waitUntil([&] { return sawMessage(from, "keyboard", "language"); }, 3000));
    EXPECT_TRUE(sawMessage(from, "mouse", "connected"));
    keys.key(KEY_B, true);
    keys.key(KEY_B, false);
    // Two more entries are the press and release of B made after the return.
    EXPECT_TRUE(waitForKeys(before + 2));
}

TEST_F(StreamInputTest, OverlayOpenedBeforeTheStreamIsShownReleasesNoKeys)
{
    // The fixture has already started capture, so the stream is hidden first. With capture off,
    // opening the overlay has no held or recovery keys to release.
    model->streamModel()->setStreamStarted(false);
    EXPECT_FALSE(capturing());
    const int from = peer.frames().size();
    controller->showStreamingOverlay(true);
    TestEnv::settle(200);
    EXPECT_FALSE(sawMessage(from, "keyboard", "button"));
    controller->showStreamingOverlay(false);
    EXPECT_FALSE(capturing()) << "capture never runs without a shown stream";
}

// Each cover pauses capture and its going resumes it, unless another still covers the stream.
TEST_F(StreamInputTest, EveryCoverPausesCaptureUntilNothingCoversTheStream)
{
    for (const Cover& cover : cCovers) {
        SCOPED_TRACE(cover.name);
        cover.set(model, true);
        EXPECT_FALSE(capturing());
        cover.set(model, false);
        EXPECT_TRUE(capturing());
    }
    // Five covers give 20 ordered pairs. Both loops refer to the same array, so comparing
    // addresses is enough to skip a cover paired with itself.
    for (const Cover& under : cCovers) {
        for (const Cover& over : cCovers) {
            if (&under == &over)
                continue;
            SCOPED_TRACE(std::string(over.name) + " closes over " + under.name);
            under.set(model, true);
            over.set(model, true);
            over.set(model, false);
            // The cover beneath is still up, so closing the upper one alone must not resume
            // capture.
            EXPECT_FALSE(capturing());
            under.set(model, false);
            EXPECT_TRUE(capturing());
        }
    }
    // The opposite order: here the cover is up before the stream is shown, so showing the stream
    // must look at the covers too.
    model->streamModel()->setStreamStarted(false);
    EXPECT_FALSE(capturing());
    model->setOverlayVisible(true);
    model->streamModel()->setStreamStarted(true);
    EXPECT_FALSE(capturing()) << "a stream shown under the overlay stays uncaptured";
    model->setOverlayVisible(false);
    EXPECT_TRUE(capturing());
}

// The pointer's place when the overlay closes, as fractions of the video item (800 x 500 at
// y 100 of an 800 x 600 window).
TEST_F(StreamInputTest, ThePointerPositionGoesBackToTheHostWithinTheVideo)
{
    // The coordinates are in the window and the expected pair is a fraction of the item. For 600,
    // 350 that is 600 / 800 = 0.75 and (350 - 100) / 500 = 0.5. Past the right or lower edge the
    // fraction is held at 1.0: y 700 would give 1.2. A pointer above the item, or an item with no
    // width or height, has no expected pair, and then no position may be sent.
    struct Case
    {
        const char* name;
        int x;
        int y;
        QSizeF item;
        std::optional<std::pair<double, double>> sent;
    };
    const Case cases[] = {
        {"inside", 600, 350, {800, 500}, std::make_pair(0.75, 0.5)},
        {"right of the item", 900, 350, {800, 500}, std::make_pair(1.0, 0.5)},
        {"below the item", 200, 700, {800, 500}, std::make_pair(0.25, 1.0)},
        {"above the item in a window", 400, 50, {800, 500}, std::nullopt},
        {"an item without width", 600, 350, {0, 500}, std::nullopt},
        {"an item without height", 600, 350, {800, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        video->setSize(c.item);
        const int from = overlayRoundTrip(c.x, c.y);
        const auto sent = moves(from);
        if (!c.sent) {
            // The text after << is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(sent.empty()) << sent.front().dump();
            continue;
        }
        // The return's own report comes first; the window's motion handling may follow it.
        ASSERT_FALSE(sent.empty());
        EXPECT_DOUBLE_EQ(sent[0]["X"].get<double>(), c.sent->first);
        EXPECT_DOUBLE_EQ(sent[0]["Y"].get<double>(), c.sent->second);
        EXPECT_EQ(sent[0]["isVisible"], true);
        for (const auto& m : sent) {
            // A division by a zero item size would show up here as an infinite or undefined
            // coordinate.
            EXPECT_TRUE(std::isfinite(m["X"].get<double>()));
            EXPECT_TRUE(std::isfinite(m["Y"].get<double>()));
        }
    }
    video->setSize(QSizeF(800, 500));
}

TEST_F(StreamInputTest, TheFirstMovementOfAStreamStartsFromItsFirstSample)
{
    // A new stream: no earlier position counts.
    controller->showStreamingOverlay(true);
    // Hiding and showing the stream drops the last position sent. It happens under the overlay so
    // that capture stays off and the pointer can reach 700, 500 without a report.
    model->streamModel()->setStreamStarted(false);
    model->streamModel()->setStreamStarted(true);
    keys.moveTo(700, 500);
    TestEnv::settle(150);
    int from = peer.frames().size();
    controller->showStreamingOverlay(false);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !moves(from).empty(); }, 3000));
    // The set-up left the pointer at 400, 300, so an old position still in use would give 300 and
    // 200 here instead of zeros.
    EXPECT_EQ(moves(from)[0]["offsetX"], 0);
    EXPECT_EQ(moves(from)[0]["offsetY"], 0);

    // From then on the movement is the distance from the last position sent.
    from = overlayRoundTrip(600, 450);
    ASSERT_FALSE(moves(from).empty());
    // 600 - 700 is -100, and 450 - 500 is -50.
    EXPECT_EQ(moves(from)[0]["offsetX"], -100);
    EXPECT_EQ(moves(from)[0]["offsetY"], -50);
}

// The system may put its own cursor back after the pinned image goes: the host's is asserted
// again at once, after 100 ms and after 300 ms, and every 500 ms while the page is on.
TEST_F(StreamInputTest, TheHostCursorIsReassertedAfterThePinnedImage)
{
    Core::Events::CursorCommander* cursor = controller->cursorCommander();
    cursor->addCursor("arrow", CurFile().bytes());
    ASSERT_TRUE(cursor->enableCursor("arrow"));
    cursor->showCursor(true);
    // The host's cursor is recognised by its bitmap shape, which the wait cursor set below does
    // not have. overrideCursor() is null when no override is set, so it is tested first.
    const auto hostShown = [] {
        return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::BitmapCursor;
    };
    ASSERT_TRUE(hostShown());
    VtrlUI::StreamModel* stream = model->streamModel();
    stream->setPinCursorOn(true);
    // Stands in for the system replacing the cursor. It changes the current override and does not
    // stack a second one, so the host's cursor has to be set again to come back.
    QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    QElapsedTimer clock;
    clock.start();
    // The check right after this runs before any timer can fire, so the first restore must happen
    // inside the call.
    stream->setPinCursorOn(false);
    EXPECT_TRUE(hostShown());
    std::vector<qint64> restored;
    // The cursor is spoiled again in each round, so each wait ends at a different restore: the one
    // due at 100 ms, then the one due at 300 ms. The lower bounds leave 10 ms for timers that fire
    // slightly early.
    for (int i = 0; i < 2; ++i) {
        QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
        ASSERT_TRUE(TestEnv::waitUntil(hostShown, 2000));
        restored.push_back(clock.elapsed());
    }
    EXPECT_GE(restored[0], 90);
    EXPECT_GE(restored[1], 290);
    EXPECT_LT(restored[1], 1500);

    stream->setStreamPageOn(true);
    QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    EXPECT_TRUE(TestEnv::waitUntil(hostShown, 2000)) << "the page's timer did not re-assert the host cursor";
    // While the image is pinned the timer leaves the cursor alone.
    stream->setPinCursorOn(true);
    QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    // 700 ms is longer than the 500 ms period, so at least one tick falls within the pause.
    TestEnv::settle(700);
    EXPECT_FALSE(hostShown());
    stream->setStreamPageOn(false);
    stream->setPinCursorOn(false);
}

// The overlay's frame-rate and bit-rate switches reach the host and the store.
TEST_F(StreamInputTest, TheOverlaysStreamSwitchesReachTheHost)
{
    Controllers::StreamingController* streaming = controller->streamingCtrl();
    VtrlUI::SettingsModel* values = model->settingsModel();
    // Gives the newest matching message, or nothing when none has been sent.
    const auto last = [&](const char* type, const char* action) -> std::optional<nlohmann::json> {
        const auto all = sent(type, action);
        if (all.empty())
            return std::nullopt;
        return all.back();
    };
    struct Case
    {
        const char* name;
        std::function<void()> act;
        const char* type;
        const char* action;
        const char* member;
        int value;
        std::function<bool()> stored;
    };
    // The rows run in order and share state: the clicks toggle, so "fps off" needs the state "fps
    // on" left behind. The bit rate goes out in whole millions, with the fraction dropped: 25.7
    // becomes 25000000 and 41.9 becomes 41000000, while the model keeps the exact value. Where a
    // row reads Global::Settings(nullptr), it checks the store through a new object and not the
    // model's copy.
    const Case cases[] = {
        {"fps on",
         [&] {
             values->setFpsChecked(false);
             streaming->fpsClicked();
         },
         "stream", "framerate_max", "value", 120,
         [&] { return values->fpsChecked() && Global::Settings(nullptr).loadFpsChecked(); }},
        {"fps off", [&] { streaming->fpsClicked(); }, "stream", "framerate_max", "value", 60,
         [&] { return !values->fpsChecked() && !Global::Settings(nullptr).loadFpsChecked(); }},
        {"bitrate on",
         [&] {
             values->setBitrateChecked(false);
             values->setBitrateStartValue(25.7f);
             streaming->bitrateClicked();
         },
         "stream", "bitrate_max", "value", 25000000,
         [&] {
             return values->bitrateChecked() && values->bitrateValue() == 25.7f &&
                    Global::Settings(nullptr).loadBitrateValue() == 25.7f;
         }},
        {"bitrate moved", [&] { streaming->bitrateUpdated(41.9f); }, "stream", "bitrate_max", "value", 41000000,
         [&] { return values->bitrateValue() == 41.9f; }},
        {"bitrate off", [&] { streaming->bitrateClicked(); }, "stream", "bitrate_max", "value", 0,
         [&] { return !values->bitrateChecked() && values->bitrateValue() == 0.0f; }},
        {"layout", [&] { streaming->langSelected(0x0407); }, "keyboard", "language", "code", 0x0407,
         [] { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Waiting for the count to grow keeps a message from an earlier row from being taken for
        // this one's answer, and it ensures that last() has a message to return.
        const size_t before = sent(c.type, c.action).size();
        c.act();
        ASSERT_TRUE(TestEnv::waitUntil([&] { return sent(c.type, c.action).size() > before; }, 3000));
        EXPECT_EQ(last(c.type, c.action)->at(c.member).get<int>(), c.value) << last(c.type, c.action)->dump();
        EXPECT_TRUE(c.stored());
    }
}

// Command+Q (Super+Q here) during a stream asks before it quits; elsewhere it is the desktop's.
TEST_F(StreamInputTest, CommandQOnTheStreamingPageBecomesTheExitQuestion)
{
    // The modifier is held around the whole press of Q, as the shortcut needs both down together.
    const auto commandQ = [this] {
        keys.key(KEY_LEFTMETA, true);
        keys.key(KEY_Q, true);
        keys.key(KEY_Q, false);
        keys.key(KEY_LEFTMETA, false);
    };
    commandQ();
    // A fixed pause, since there is no event to wait for when nothing should happen. The streaming
    // page is still off here, although the stream itself is running.
    TestEnv::settle(300);
    EXPECT_FALSE(model->exit_Visible());
    model->streamModel()->setStreamPageOn(true);
    commandQ();
    EXPECT_TRUE(TestEnv::waitUntil([&] { return model->exit_Visible(); }, 3000));
    EXPECT_TRUE(window->isVisible());
    // The exit question is one of the covers, so it pauses capture while the window stays open.
    EXPECT_FALSE(capturing());
    model->streamModel()->setStreamPageOn(false);
}

} // namespace
