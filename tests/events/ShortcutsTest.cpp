/*
 * Checks shortcuts held as one unsigned number, Qt's modifier bits joined with the key code,
 * through matching, editing, restoring and storing. An edit enters through appendKey on the
 * Sequence kept for an id, or as a key event on a filtered object, and is read back with forSave,
 * where 0 stands for a combination that was refused. The earlier tests need just a Shortcuts
 * object; the last one builds a whole controller, because saving and loading run through its
 * settings and the process-wide QSettings store.
 */
#include "events/shortcuts/Shortcuts.h"
#include "base/Settings.h"
#include "controller/Controller.h"
#include "controllers/SettingsController.h"
#include "events/shortcuts/Sequence.h"
#include "platform/IPlatform.h"

#include "common/TestMain.h"

#include <QKeyEvent>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace Core::Events::Shortcuts;

namespace {

// Both texts are compared word for word with errorMessage(), so a change of wording in the product
// has to be repeated here.
const QString cInUse = QStringLiteral("This combination is already in use");
const QString cOneModifier = QStringLiteral("Please use one of modifier keys (Shift/Alt/Ctrl) + any other key.");

unsigned value(const Shortcuts& s, ShortcutID id)
{
    return s.sequence(id)->forSave();
}

} // namespace

TEST(Shortcuts, DefaultsAndTheirDisplay)
{
    // The expected numbers are sums of Qt values: 0x05000004 is ControlModifier 0x04000000 plus
    // Key_Return 0x01000004, and 0x08000045 is AltModifier 0x08000000 plus the letter E, 0x45. The
    // symbols follow Qt's macOS mapping, where ControlModifier is the Command key.
    Shortcuts s;
    struct Case
    {
        ShortcutID id;
        unsigned value;
        const char* modifier;
        const char* key;
    };
    for (const Case c : {Case{FullScreen, 0x05000004, "⌘", "Enter"}, Case{ReleaseCursor, 0x08000045, "⌥", "E"},
                         Case{RecordClip, 0x08000052, "⌥", "R"}, Case{Microphone, 0x0800004D, "⌥", "M"}}) {
        EXPECT_EQ(value(s, c.id), c.value) << c.id;
        EXPECT_EQ(s.sequence(c.id)->modifier(), QString::fromUtf8(c.modifier)) << c.id;
        EXPECT_EQ(s.sequence(c.id)->key(), QString::fromUtf8(c.key)) << c.id;
        EXPECT_FALSE(s.sequence(c.id)->isAlreadyUsed());
    }
}

TEST(Shortcuts, MatchTakesReturnAndEnterAsOneKeyAndUnknownIdsMatchNothing)
{
    Shortcuts s;
    EXPECT_TRUE(s.match(FullScreen, Qt::Key_Return, Qt::ControlModifier));
    EXPECT_TRUE(s.match(FullScreen, Qt::Key_Enter, Qt::ControlModifier));
    // Keypad Enter carries the keypad bit, which the saved value never has.
    EXPECT_FALSE(s.match(FullScreen, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier));
    // The key alone is not enough: the modifiers must be equal too, and an extra one, as in
    // Alt+Shift+E below, also spoils the match.
    EXPECT_FALSE(s.match(FullScreen, Qt::Key_Return, Qt::AltModifier));
    EXPECT_TRUE(s.match(ReleaseCursor, Qt::Key_E, Qt::AltModifier));
    EXPECT_FALSE(s.match(ReleaseCursor, Qt::Key_E, Qt::AltModifier | Qt::ShiftModifier));
    // This overload takes the joined number, here Alt 0x08000000 plus M 0x4D.
    EXPECT_TRUE(s.match(Microphone, 0x0800004Du));
    // Ids below and above the valid range must be answered with false. The value 0 is tried as
    // well, so that an id with no sequence cannot pass as equal to an empty value.
    for (int id : {-1, 4, 1000}) {
        EXPECT_FALSE(s.match(static_cast<ShortcutID>(id), Qt::Key_E, Qt::AltModifier)) << id;
        EXPECT_FALSE(s.match(static_cast<ShortcutID>(id), 0u)) << id;
    }
}

TEST(Shortcuts, AConflictIsMarkedNotSavedAndPutBack)
{
    Shortcuts s;
    // The pointer is kept across the conflict and the restore, so both must change this Sequence
    // in place and not replace it.
    Sequence* clip = s.sequence(RecordClip);
    QSignalSpy changed(clip, &Sequence::sequenceChanged);
    // Alt+E belongs to ReleaseCursor by default. The result true means the key was taken in and
    // shown, not that it can be used: key() gives E while forSave() gives 0.
    EXPECT_TRUE(clip->appendKey(Qt::AltModifier | Qt::Key_E));
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(clip->isAlreadyUsed());
    EXPECT_EQ(clip->errorMessage(), cInUse);
    EXPECT_EQ(clip->key(), QStringLiteral("E"));
    EXPECT_EQ(clip->forSave(), 0u);
    EXPECT_FALSE(s.match(RecordClip, Qt::Key_E, Qt::AltModifier));
    EXPECT_TRUE(s.match(ReleaseCursor, Qt::Key_E, Qt::AltModifier));
    // Brings back the last valid value, Alt+R or 0x08000052, and clears the conflict mark.
    s.restoreAllSavedIfUsed();
    EXPECT_EQ(clip->forSave(), 0x08000052u);
    EXPECT_FALSE(clip->isAlreadyUsed());

    // No modifier: ignored. Two: refused with a message. A keypad key counts as its plain key.
    EXPECT_FALSE(clip->appendKey(Qt::Key_X));
    EXPECT_EQ(clip->forSave(), 0x08000052u);
    // Unlike a key without a modifier, which leaves the old value standing, this refusal also
    // empties the value to 0.
    EXPECT_FALSE(clip->appendKey(Qt::AltModifier | Qt::ShiftModifier | Qt::Key_X));
    EXPECT_EQ(clip->errorMessage(), cOneModifier);
    EXPECT_EQ(clip->forSave(), 0u);
    EXPECT_TRUE(clip->appendKey(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Enter));
    EXPECT_EQ(clip->forSave(), static_cast<unsigned>(Qt::ControlModifier | Qt::Key_Enter));
}

// Two shortcuts swapped by the user both come back: none is checked against a value that
// is about to be replaced.
TEST(Shortcuts, RestoringTheDefaultsBringsSwappedShortcutsBackAlive)
{
    Shortcuts s;
    // Alt+E and Alt+R cannot be exchanged directly, since the second owner would meet a conflict.
    // Moving ReleaseCursor to Alt+X first frees E for RecordClip, which in turn frees R for
    // ReleaseCursor.
    s.sequence(ReleaseCursor)->appendKey(Qt::AltModifier | Qt::Key_X);
    s.sequence(RecordClip)->appendKey(Qt::AltModifier | Qt::Key_E);
    s.sequence(ReleaseCursor)->appendKey(Qt::AltModifier | Qt::Key_R);
    ASSERT_EQ(value(s, ReleaseCursor), 0x08000052u);
    ASSERT_EQ(value(s, RecordClip), 0x08000045u);
    // Checked one at a time, ReleaseCursor's default Alt+E would collide with the Alt+E that
    // RecordClip still holds at this moment.
    s.resetDefaults();
    for (int id = 0; id < Shortcuts::cCount; ++id) {
        const auto shortcut = static_cast<ShortcutID>(id);
        EXPECT_EQ(value(s, shortcut), Shortcuts::defaultValue(shortcut)) << id;
        EXPECT_FALSE(s.sequence(shortcut)->isAlreadyUsed()) << id;
    }
}

TEST(Shortcuts, RememberedValuesComeBackAndNeverRememberedOnesStay)
{
    Shortcuts s;
    s.remember(ReleaseCursor);
    s.sequence(ReleaseCursor)->appendKey(Qt::ShiftModifier | Qt::Key_F1);
    s.sequence(Microphone)->appendKey(Qt::MetaModifier | Qt::Key_M);
    // The id -1 names no single shortcut, yet ReleaseCursor returns from Shift+F1 to the Alt+E it
    // had when remember was called. Microphone was not remembered, so its edit stays.
    s.restoreRemebered(-1);
    EXPECT_EQ(value(s, ReleaseCursor), 0x08000045u);
    EXPECT_EQ(value(s, Microphone), static_cast<unsigned>(Qt::MetaModifier | Qt::Key_M));
    EXPECT_EQ(s.sequence(Microphone)->modifier(), QStringLiteral("⌃"));
}

// Editing as the user page drives it: keys typed on the window become the edited
// sequence; the page's stop function ends the edit on Return.
TEST(Shortcuts, EditingFilterTakesKeysAndLetsLoneModifiersThrough)
{
    Shortcuts s;
    QObject window;
    int stops = 0;
    // Returning true tells the filter that the edit is over. The function removes the filter from
    // inside the filter's own call, so that call must cope with being switched off midway.
    s.setStopFn([&](const QKeyEvent* key, ShortcutID) {
        if (key->key() != Qt::Key_Return || key->modifiers() != Qt::NoModifier)
            return false;
        ++stops;
        s.enableKeyEventFilter(&window, static_cast<ShortcutID>(-1), false);
        return true;
    });
    EXPECT_TRUE(s.enableKeyEventFilter(&window, RecordClip, true));
    EXPECT_TRUE(s.keyFilterEnabled());
    EXPECT_EQ(s.filterTarget(), RecordClip);
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool consumed;
        unsigned after;
    };
    // The rows build on one another: each starts from the value the row before it left. Alt+E
    // gives 0 because ReleaseCursor owns it, and Alt+J changes nothing because Return has already
    // ended the edit.
    const Case cases[] = {
        {Qt::Key_Shift, Qt::ShiftModifier, false, 0x08000052},                 // a lone modifier
        {Qt::Key_T, Qt::ShiftModifier, true, Qt::ShiftModifier | Qt::Key_T},   // taken
        {Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier, true, 0},   // two modifiers
        {Qt::Key_E, Qt::AltModifier, true, 0},                                 // in use
        {Qt::Key_K, Qt::MetaModifier, true, Qt::MetaModifier | Qt::Key_K},     // taken
        {Qt::Key_Return, Qt::NoModifier, false, Qt::MetaModifier | Qt::Key_K}, // the page ends it
        {Qt::Key_J, Qt::AltModifier, false, Qt::MetaModifier | Qt::Key_K},     // filter gone
    };
    for (const Case& c : cases) {
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        // A plain QObject does not accept key presses, so a true result here comes from the filter
        // having consumed the event.
        EXPECT_EQ(QCoreApplication::sendEvent(&window, &press), c.consumed) << std::hex << c.key;
        EXPECT_EQ(value(s, RecordClip), c.after) << std::hex << c.key;
    }
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(s.keyFilterEnabled());
    EXPECT_EQ(s.currentSequenceValue(), 0u);
    EXPECT_EQ(s.sequence(RecordClip)->errorMessage(), QString());
}

// One value per id in the one store, read back by the next start.
TEST(Shortcuts, TheStoreKeepsTheValuesUnderTheirIds)
{
    // The store outlives a controller, so values left by an earlier test would otherwise be loaded
    // as this one's starting point.
    QSettings().clear();
    auto controller = std::make_unique<Global::Controller>(nullptr, nullptr, TestEnv::platform());
    Global::Settings* settings = controller->settings();
    Shortcuts* s = controller->shortcuts();
    s->sequence(Microphone)->appendKey(Qt::ShiftModifier | Qt::Key_F2);
    s->sequence(RecordClip)->appendKey(Qt::AltModifier | Qt::Key_E); // in use: stored as 0
    controller->settingsCtrl()->saveShortcuts();
    EXPECT_EQ(settings->shortcut(Microphone), static_cast<unsigned>(Qt::ShiftModifier | Qt::Key_F2));
    EXPECT_EQ(settings->shortcut(RecordClip), 0u);
    EXPECT_EQ(settings->shortcut(ReleaseCursor), 0x08000045u);

    // The next start restores them; a stored 0 leaves the default.
    controller = std::make_unique<Global::Controller>(nullptr, nullptr, TestEnv::platform());
    // The new controller has its own shortcuts and settings, so the pointers taken from the first
    // one must not be used from here on.
    Shortcuts* restored = controller->shortcuts();
    EXPECT_EQ(value(*restored, Microphone), static_cast<unsigned>(Qt::ShiftModifier | Qt::Key_F2));
    EXPECT_EQ(value(*restored, RecordClip), 0x08000052u);

    // No saveShortcuts call follows, so the reset itself has to write the defaults to the store.
    controller->settingsCtrl()->resetDefaultShortcuts();
    EXPECT_EQ(controller->settings()->shortcut(Microphone), 0x0800004Du);
}
