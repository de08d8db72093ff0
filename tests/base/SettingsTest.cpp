/*
 * Checks the client's settings store against a real settings file: defaults, persistence, key
 * names, damaged content and the protection of login tokens. Each test starts from a cleared file
 * and works through a Settings object, while separate QSettings objects or the raw file bytes show
 * what was really stored. Order matters in tests that look behind the store: it is destroyed
 * before the file is replaced by hand, and made again before the new content is read. The platform
 * object is shared by the whole suite.
 */
#include "base/Settings.h"
#include "common/TestMain.h"
#include "platform/IPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using Core::Events::Shortcuts::ShortcutID;
using Global::Settings;

namespace {

// The real store of the client, on a fresh file in this process's XDG home.
class SettingsTest : public testing::Test
{
protected:
    // Runs once before the first test, so the pointer is set whenever SetUp or reopen builds a
    // store.
    static void SetUpTestSuite() { platform = Platform::IPlatform::makePlatform(nullptr); }

    void SetUp() override
    {
        // Temporary QSettings objects refer to the same default file. Clearing and syncing come
        // before the store is built, so nothing from an earlier test can reach it.
        QSettings().clear();
        QSettings().sync();
        store = std::make_unique<Settings>(platform);
    }

    // The new store is built before the assignment destroys the old one, so both exist for a
    // moment. Tests that need the old one gone first call store.reset() themselves.
    void reopen() { store = std::make_unique<Settings>(platform); }

    static QString filePath() { return QSettings().fileName(); }

    // Reads the bytes on disk, past the copy QSettings keeps in memory. The result is empty when
    // the file cannot be opened.
    static QByteArray fileText()
    {
        QFile file(filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Replaces the whole file, as a damaged or hand-edited store would look.
    void writeFile(const QByteArray& text)
    {
        // The old store goes first, so that nothing it still has to write can land on top of the
        // new text.
        store.reset();
        // The directory may not exist yet when nothing has been saved, and opening the file would
        // not create it.
        QDir().mkpath(QFileInfo(filePath()).absolutePath());
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        store = std::make_unique<Settings>(platform);
    }

    static inline Platform::IPlatform* platform = nullptr;
    std::unique_ptr<Settings> store;
};

TEST_F(SettingsTest, EmptyStoreGivesEveryDefault)
{
    // Bits 0 to 3, 5 and 6 are on, together with the fixed bits 28 and 29. Bit 4, the sharing of
    // crashes, is off.
    EXPECT_EQ(store->loadAdvancedSettings(), 0x3000006Fu);
    EXPECT_FLOAT_EQ(store->loadMouseSense(), 1.0f);
    EXPECT_FLOAT_EQ(store->loadMicGain(), 0.5f);
    EXPECT_FLOAT_EQ(store->loadOutGain(), 1.0f);
    EXPECT_FLOAT_EQ(store->loadMicSens(), 0.3f);
    EXPECT_FALSE(store->loadMicMuted());
    EXPECT_FALSE(store->loadOutMuted());
    for (int id = 0; id < 4; ++id)
        EXPECT_EQ(store->shortcut(static_cast<ShortcutID>(id)), 0u);
    EXPECT_FALSE(store->beforeStart());
    // An unsaved filter reads as -1, which keeps it apart from a saved 0.
    EXPECT_EQ(store->filterSettings(0), -1);
    EXPECT_EQ(store->tutorialState(QStringLiteral("home"), QStringLiteral("a@b.c")), 0);
    EXPECT_EQ(store->brightnessPreset(), 0);
    const auto picture = store->brightnessState();
    EXPECT_FLOAT_EQ(picture.brightness, 0.03f);
    EXPECT_FLOAT_EQ(picture.contrast, 1.26f);
    EXPECT_FLOAT_EQ(picture.saturation, 1.06f);
    // The custom picture has neutral defaults of its own, different from those of the current
    // picture above.
    const auto custom = store->customBrightness();
    EXPECT_FLOAT_EQ(custom.brightness, 0.0f);
    EXPECT_FLOAT_EQ(custom.contrast, 1.0f);
    EXPECT_FLOAT_EQ(custom.saturation, 1.0f);
    EXPECT_FALSE(store->consentGiven());
    EXPECT_FALSE(store->consentShown());
    EXPECT_TRUE(store->longEscEnabled());
    EXPECT_FALSE(store->loadFpsChecked());
    EXPECT_FALSE(store->loadBitrateChecked());
    EXPECT_FLOAT_EQ(store->loadBitrateValue(), 0.0f);
    EXPECT_TRUE(store->getLatestAppNotified().isEmpty());
    EXPECT_TRUE(store->getChangelogNotified(QStringLiteral("a@b.c")).isEmpty());
    // Three answers are possible: an address without a record gives false, while an empty address
    // gives no value at all.
    EXPECT_EQ(store->getFreeTimeNotified(QStringLiteral("a@b.c")), std::optional<bool>(false));
    EXPECT_EQ(store->getFreeTimeNotified(QString()), std::nullopt);

    const Settings::UserInfo user = store->loadUser();
    for (const QString& field : {user.email, user.host, user.accessToken, user.userData, user.refreshToken})
        EXPECT_TRUE(field.isEmpty());
    EXPECT_EQ(store->googleRefreshToken(), std::make_pair(QString(), QString()));
}

// Each row saves a non-default value and checks it after the store was reopened.
TEST_F(SettingsTest, EverySettingSurvivesReopening)
{
    const QString email = QStringLiteral("player@example.com");
    // Each pair saves through a mutable store and checks through a const one, so the getters must
    // not need to change the store. Some lambdas hold email by reference, which is why it is
    // declared first.
    const std::vector<std::pair<std::function<void(Settings&)>, std::function<void(const Settings&)>>> rows = {
        {[](Settings& s) { s.saveMouseSense(2.5f); },
         [](const Settings& s) { EXPECT_FLOAT_EQ(s.loadMouseSense(), 2.5f); }},
        {[](Settings& s) { s.saveMicGain(0.75f); }, [](const Settings& s) { EXPECT_FLOAT_EQ(s.loadMicGain(), 0.75f); }},
        {[](Settings& s) { s.saveOutGain(0.25f); }, [](const Settings& s) { EXPECT_FLOAT_EQ(s.loadOutGain(), 0.25f); }},
        {[](Settings& s) { s.saveMicMuted(true); }, [](const Settings& s) { EXPECT_TRUE(s.loadMicMuted()); }},
        {[](Settings& s) { s.saveMicSens(0.9f); }, [](const Settings& s) { EXPECT_FLOAT_EQ(s.loadMicSens(), 0.9f); }},
        {[](Settings& s) { s.saveOutMuted(true); }, [](const Settings& s) { EXPECT_TRUE(s.loadOutMuted()); }},
        {[](Settings& s) { s.saveShortcut(ShortcutID::Microphone, 0x0800004Du); },
         [](const Settings& s) { EXPECT_EQ(s.shortcut(ShortcutID::Microphone), 0x0800004Du); }},
        {[](Settings& s) { s.saveBeforeStart(true); }, [](const Settings& s) { EXPECT_TRUE(s.beforeStart()); }},
        {[&](Settings& s) { s.setFreeTimeNotified(email, true); },
         [&](const Settings& s) { EXPECT_EQ(s.getFreeTimeNotified(email), std::optional<bool>(true)); }},
        {[&](Settings& s) { s.setChangelogNotified(email, QStringLiteral("1.10.24")); },
         [&](const Settings& s) { EXPECT_EQ(s.getChangelogNotified(email), QStringLiteral("1.10.24")); }},
        {[](Settings& s) { s.saveFilterSettings(3, 7); }, [](const Settings& s) { EXPECT_EQ(s.filterSettings(3), 7); }},
        {[&](Settings& s) { s.saveTutorialState(QStringLiteral("home"), email, 5); },
         [&](const Settings& s) { EXPECT_EQ(s.tutorialState(QStringLiteral("home"), email), 5); }},
        {[](Settings& s) { s.saveBrightnessPreset(2); }, [](const Settings& s) { EXPECT_EQ(s.brightnessPreset(), 2); }},
        {[](Settings& s) { s.saveBrightnessState(0.1f, 1.2f, 1.3f); },
         [](const Settings& s) {
             const auto v = s.brightnessState();
             EXPECT_FLOAT_EQ(v.brightness, 0.1f);
             EXPECT_FLOAT_EQ(v.contrast, 1.2f);
             EXPECT_FLOAT_EQ(v.saturation, 1.3f);
         }},
        {[](Settings& s) { s.saveCustomBrightness(-0.2f, 0.8f, 1.5f); },
         [](const Settings& s) {
             // The numbers differ from those of the row before, so the two pictures would give
             // themselves away if they shared keys.
             const auto v = s.customBrightness();
             EXPECT_FLOAT_EQ(v.brightness, -0.2f);
             EXPECT_FLOAT_EQ(v.contrast, 0.8f);
             EXPECT_FLOAT_EQ(v.saturation, 1.5f);
         }},
        {[](Settings& s) { s.setConsentGiven(true); }, [](const Settings& s) { EXPECT_TRUE(s.consentGiven()); }},
        {[](Settings& s) { s.setConsentShown(true); }, [](const Settings& s) { EXPECT_TRUE(s.consentShown()); }},
        {[](Settings& s) { s.saveLongEsc(false); }, [](const Settings& s) { EXPECT_FALSE(s.longEscEnabled()); }},
        {[](Settings& s) { s.saveFpsChecked(true); }, [](const Settings& s) { EXPECT_TRUE(s.loadFpsChecked()); }},
        {[](Settings& s) { s.saveBitrateChecked(true); },
         [](const Settings& s) { EXPECT_TRUE(s.loadBitrateChecked()); }},
        {[](Settings& s) { s.saveBitrateValue(42.5f); },
         [](const Settings& s) { EXPECT_FLOAT_EQ(s.loadBitrateValue(), 42.5f); }},
        {[](Settings& s) { s.setLatestAppNotified(QStringLiteral("1.11.0")); },
         [](const Settings& s) { EXPECT_EQ(s.getLatestAppNotified(), QStringLiteral("1.11.0")); }},
    };
    // All values are saved before the first is checked. Two settings that wrote to the same key
    // would then overwrite each other and fail.
    for (const auto& row : rows)
        row.first(*store);
    reopen();
    for (const auto& row : rows)
        row.second(*store);
}

TEST_F(SettingsTest, KeysAreLaidOutAsOlderStoresHaveThem)
{
    // RecordClip has the value 2, which becomes part of the key, Shortcut_2. Renumbering the enum
    // would therefore move saved shortcuts to other actions. The tutorial's page is part of the
    // group name and the address is the key inside it.
    store->saveShortcut(ShortcutID::RecordClip, 0x08000052u);
    store->saveFilterSettings(3, 1);
    store->saveTutorialState(QStringLiteral("stream"), QStringLiteral("a@b.c"), 4);
    store->saveMicGain(0.6f);
    store->saveLongEsc(false);
    // The store is destroyed first, so the raw reader sees what it leaves behind and not a state
    // in between.
    store.reset();

    QSettings raw;
    EXPECT_EQ(raw.value(QStringLiteral("Shortcut_2")).toUInt(), 0x08000052u);
    EXPECT_EQ(raw.value(QStringLiteral("Filters/3")).toInt(), 1);
    EXPECT_EQ(raw.value(QStringLiteral("Tutorial_stream/a@b.c")).toInt(), 4);
    EXPECT_FLOAT_EQ(raw.value(QStringLiteral("Audio/micGain")).toFloat(), 0.6f);
    EXPECT_FALSE(raw.value(QStringLiteral("User/useLongEsc")).toBool());
}

TEST_F(SettingsTest, WritesWithoutImmediateFlushStillReachTheFile)
{
    Settings::WindowGeometry window;
    // Just two fields are set and the rest keep their defaults, as the whole structure is saved in
    // one call.
    window.windowX = 120;
    window.maximizeState = true;

    store->saveShortcut(ShortcutID::FullScreen, 0x05000004u);
    store->saveBeforeStart(true);
    store->saveTutorialState(QStringLiteral("home"), QStringLiteral("a@b.c"), 3);
    store->saveWindowSettings(window);
    store.reset();

    // The file itself is read because another QSettings in this process could show values that
    // have not been written yet.
    const QByteArray text = fileText();
    // The number is stored in decimal: 0x05000004 is 5 * 16777216 + 4 = 83886084.
    EXPECT_TRUE(text.contains("Shortcut_0=83886084"));
    EXPECT_TRUE(text.contains("BeforeStart=true"));
    EXPECT_TRUE(text.contains("[Tutorial_home]"));
    EXPECT_TRUE(text.contains("windowX=120"));
    EXPECT_TRUE(text.contains("maximizeState=true"));
}

TEST_F(SettingsTest, AdvancedMaskKeepsItsFixedBits)
{
    struct Row
    {
        unsigned saved;
        unsigned stored;
    };
    // Bits 28 and 29 are forced on and bits 30 and 31 forced off, while the lower 28 pass
    // unchanged. So 0 becomes 0x30000000, and 0xC0000001 loses its two top bits and becomes
    // 0x30000001.
    for (const Row& row : {Row{0u, 0x30000000u}, Row{0xFFFFFFFFu, 0x3FFFFFFFu}, Row{0x0000005u, 0x30000005u},
                           Row{0xC0000001u, 0x30000001u}}) {
        store->saveAdvancedSettings(row.saved);
        EXPECT_EQ(QSettings().value(QStringLiteral("advanced")).toUInt(), row.stored) << std::hex << row.saved;
        EXPECT_EQ(store->loadAdvancedSettings(), row.stored);
    }

    // With the key gone, the toggle has to start from the default mask and not from 0: 0x6F with
    // bit 4 flipped is 0x7F.
    QSettings().remove(QStringLiteral("advanced"));
    EXPECT_EQ(store->toggleAdvancedSetting(Settings::Advanced_ShareCrashes), 0x3000007Fu);
    EXPECT_EQ(store->loadAdvancedSettings(), 0x3000007Fu);
    EXPECT_TRUE(store->advancedSetting(Settings::Advanced_ShareCrashes));
    EXPECT_EQ(store->toggleAdvancedSetting(36), 0x3000006Fu); // bit 36 is bit 4

    store->setAdvancedSett(Settings::Advanced_ShowTrayIcon, false);
    EXPECT_FALSE(store->advancedSetting(Settings::Advanced_ShowTrayIcon));
    store->setAdvancedSett(Settings::Advanced_ShowTrayIcon, true);
    // Clearing and setting one bit gives the full default mask again, which shows that the other
    // bits were left alone.
    EXPECT_EQ(store->loadAdvancedSettings(), 0x3000006Fu);
}

TEST_F(SettingsTest, DefaultMaskSharesNoCrashes)
{
    // The loop needs the enum values to be consecutive between these two. The mask 0x10 has just
    // bit 4 set, so ShareCrashes is the one option found on in it and the one found off in the
    // default.
    for (int bit = Settings::Advanced_DisplayConnStatus; bit <= Settings::Advanced_ShowTrayIcon; ++bit) {
        const auto option = static_cast<Settings::Advanced>(bit);
        EXPECT_EQ(store->advancedSetting(option), option != Settings::Advanced_ShareCrashes) << bit;
        EXPECT_EQ(Settings::getSettingFrom(0x10u, option), option == Settings::Advanced_ShareCrashes) << bit;
    }
}

TEST_F(SettingsTest, DamagedValuesReadAsDefaults)
{
    // Several of these would pass a plain Qt conversion: "nan" is accepted as a float, and a
    // string such as "maybe" converts to true. The store has to check the text itself to arrive at
    // the defaults. An empty mouseSense must not turn into 0 either.
    writeFile("advanced=banana\nShortcut_1=-x\nBeforeStart=maybe\n"
              "[Audio]\nmicGain=loud\nmicMuted=perhaps\nmicSens=nan\n"
              "[Controllers]\nmouseSense=\n"
              "[Window]\nwindowX=left\nmaximizeState=2x\n"
              "[Filters]\n4=none\n"
              "[Brightness]\nPreset=@Variant(garbage)\nContrast=high\n");
    EXPECT_EQ(store->loadAdvancedSettings(), 0x3000006Fu);
    EXPECT_EQ(store->shortcut(ShortcutID::ReleaseCursor), 0u);
    EXPECT_FALSE(store->beforeStart());
    EXPECT_FLOAT_EQ(store->loadMicGain(), 0.5f);
    EXPECT_FALSE(store->loadMicMuted());
    EXPECT_FLOAT_EQ(store->loadMicSens(), 0.3f);
    EXPECT_FLOAT_EQ(store->loadMouseSense(), 1.0f);
    EXPECT_EQ(store->filterSettings(4), -1);
    EXPECT_EQ(store->brightnessPreset(), 0);
    EXPECT_FLOAT_EQ(store->brightnessState().contrast, 1.26f);

    // Fields are judged one by one, so a bad one takes its own default: -1 for a position and
    // false for the maximized state.
    const Settings::WindowGeometry window = store->loadWindowSettings();
    EXPECT_EQ(window.windowX, -1);
    EXPECT_FALSE(window.maximizeState);
}

// The table of named hosts, as a hand-written file holds it: absent, one item, a list, and
// items that lack a part, which are left out.
TEST_F(SettingsTest, HostAddressesReadAsNameAndAddressPairs)
{
    using Pairs = QVector<std::pair<QString, QString>>;
    // QSettings splits an unquoted value at its commas, so one item arrives as a string and
    // several as a list, and both must work. Spaces around the name and the address are trimmed.
    // In the last row the first three items lack an equals sign, a name and an address, which
    // leaves a.test with its IPv6 address.
    const std::vector<std::pair<QByteArray, Pairs>> rows = {
        {"", {}},
        {"[Network]\nhostAddresses=gw70.vtrl.test=127.0.0.70\n", {{"gw70.vtrl.test", "127.0.0.70"}}},
        {"[Network]\nhostAddresses=gw70.vtrl.test=127.0.0.70, gw72.vtrl.test = 127.0.0.72\n",
         {{"gw70.vtrl.test", "127.0.0.70"}, {"gw72.vtrl.test", "127.0.0.72"}}},
        {"[Network]\nhostAddresses=nameonly, =127.0.0.9, gw=, a.test=::1\n", {{"a.test", "::1"}}},
    };
    for (const auto& [text, expected] : rows) {
        writeFile(text);
        EXPECT_EQ(store->hostAddresses(), expected) << text.constData();
    }
    // As a QStringList is written, the form a demonstration's profile takes.
    store.reset();
    QSettings().setValue(
        QStringLiteral("Network/hostAddresses"),
        QStringList{QStringLiteral("gw70.vtrl.test=127.0.0.70"), QStringLiteral("gw72.vtrl.test=127.0.0.72")});
    // Pushes the list into the file before the store is opened on it again.
    QSettings().sync();
    reopen();
    EXPECT_EQ(store->hostAddresses(), Pairs({{"gw70.vtrl.test", "127.0.0.70"}, {"gw72.vtrl.test", "127.0.0.72"}}));
}

TEST_F(SettingsTest, BinaryJunkFileIsAnEmptyStore)
{
    QByteArray junk;
    // As 7919 is odd, the product runs through all 256 byte values, 16 times each in 4096 bytes,
    // including zeros, line breaks and brackets.
    for (int i = 0; i < 4096; ++i)
        junk.append(static_cast<char>((i * 7919) & 0xFF));
    writeFile(junk);
    EXPECT_EQ(store->loadAdvancedSettings(), 0x3000006Fu);
    EXPECT_TRUE(store->loadUser().accessToken.isEmpty());
    // A store opened on junk must still accept a new value and give it back.
    store->saveMicGain(0.7f);
    EXPECT_FLOAT_EQ(store->loadMicGain(), 0.7f);
}

TEST_F(SettingsTest, WindowSettingsRoundTripAndDefaultToUnsaved)
{
    // A position of -1 stands for one that was not saved, so all four coordinates must start with
    // it.
    const Settings::WindowGeometry absent = store->loadWindowSettings();
    EXPECT_EQ(absent.windowX, -1);
    EXPECT_EQ(absent.windowY, -1);
    EXPECT_EQ(absent.maximizeX, -1);
    EXPECT_EQ(absent.maximizeY, -1);
    EXPECT_FALSE(absent.maximizeState);

    // The order is window x and y, then maximized x and y, then the state. Four different numbers
    // would expose two swapped fields.
    store->saveWindowSettings({10, 20, 30, 40, true});
    reopen();
    const Settings::WindowGeometry saved = store->loadWindowSettings();
    EXPECT_EQ(saved.windowX, 10);
    EXPECT_EQ(saved.windowY, 20);
    EXPECT_EQ(saved.maximizeX, 30);
    EXPECT_EQ(saved.maximizeY, 40);
    EXPECT_TRUE(saved.maximizeState);
}

TEST_F(SettingsTest, TokensNeverReachTheFileInClear)
{
    // The fields are address, host, access token, user data and refresh token. The first two may
    // be stored in clear, the last three may not.
    const Settings::UserInfo user{QStringLiteral("player@example.com"), QStringLiteral("api.example.com"),
                                  QStringLiteral("access-7f3a9c"), QStringLiteral("userdata-51be"),
                                  QStringLiteral("refresh-c0ffee")};
    store->saveUser(user);
    store->saveGoogleRefreshToken(QStringLiteral("google-d00d"), QStringLiteral("api.example.com"));
    reopen();

    const QByteArray text = fileText();
    // The address is expected in clear. Finding it also proves that the file was read and holds
    // the login, without which the absences checked next would mean nothing.
    EXPECT_TRUE(text.contains("player@example.com"));
    for (const char* secret : {"access-7f3a9c", "userdata-51be", "refresh-c0ffee", "google-d00d"})
        EXPECT_FALSE(text.contains(secret)) << secret;

    const Settings::UserInfo loaded = store->loadUser();
    EXPECT_EQ(loaded.email, user.email);
    EXPECT_EQ(loaded.host, user.host);
    EXPECT_EQ(loaded.accessToken, user.accessToken);
    EXPECT_EQ(loaded.userData, user.userData);
    EXPECT_EQ(loaded.refreshToken, user.refreshToken);
    EXPECT_EQ(store->googleRefreshToken().first, QStringLiteral("google-d00d"));

    // Replaces the three tokens without naming the address or the host again.
    store->saveTokens(QStringLiteral("access-2"), QStringLiteral("userdata-2"), QStringLiteral("refresh-2"));
    EXPECT_EQ(store->loadUser().refreshToken, QStringLiteral("refresh-2"));
    EXPECT_FALSE(fileText().contains("refresh-2"));
}

TEST_F(SettingsTest, ClearTokenFromAnOlderClientReadsBackAndIsProtectedOnNextSave)
{
    {
        // The inner scope ends the raw QSettings, which writes its values out before the store is
        // reopened. One token is a byte array and the other a string, so the store must understand
        // both forms.
        QSettings raw;
        raw.setValue(QStringLiteral("User/at"), QByteArray("legacy-access"));
        raw.setValue(QStringLiteral("User/rt"), QStringLiteral("legacy-refresh"));
    }
    reopen();
    Settings::UserInfo user = store->loadUser();
    EXPECT_EQ(user.accessToken, QStringLiteral("legacy-access"));
    EXPECT_EQ(user.refreshToken, QStringLiteral("legacy-refresh"));

    // Saving back what was loaded is enough to replace the clear tokens: neither may remain in the
    // file, yet the access token still reads the same.
    store->saveUser(user);
    EXPECT_FALSE(fileText().contains("legacy-"));
    EXPECT_EQ(store->loadUser().accessToken, QStringLiteral("legacy-access"));
}

TEST_F(SettingsTest, NonAsciiTokensRoundTripAsUtf8)
{
    // Mixes accented letters, Chinese characters and a symbol beyond 16 bits, which takes two
    // units in UTF-16 and four bytes in UTF-8.
    const QString token = QStringLiteral("jeton-\u00e9t\u00e9-\u4ee4\u724c-\U0001F511");
    store->saveTokens(token, QStringLiteral("donn\u00e9es"), QString());
    reopen();
    const Settings::UserInfo user = store->loadUser();
    EXPECT_EQ(user.accessToken, token);
    EXPECT_EQ(user.userData, QStringLiteral("donn\u00e9es"));
    // The refresh token was saved empty, and that alone must not mark the tokens as unavailable.
    EXPECT_FALSE(user.tokensUnavailable);
    EXPECT_FALSE(fileText().contains(token.toUtf8()));
}

TEST_F(SettingsTest, TokenIsCutAtAZeroByte)
{
    // The explicit length of 7 carries the zero byte into the string. Without it the text would
    // already end after "abc" and the test would not reach the cut in the store.
    store->saveTokens(QString::fromLatin1("abc\0def", 7), QString(), QString());
    EXPECT_EQ(store->loadUser().accessToken, QStringLiteral("abc"));
}

TEST_F(SettingsTest, SharedHostGoesWithTheLastLogin)
{
    // Both logins keep their host in one shared place, so clearing one must leave the host while
    // the other still needs it. The two orders of clearing are tried in turn.
    const QString host = QStringLiteral("api.example.com");
    auto saveBoth = [&] {
        store->saveUser(
            {QStringLiteral("a@b.c"), host, QStringLiteral("at"), QStringLiteral("ud"), QStringLiteral("rt")});
        store->saveGoogleRefreshToken(QStringLiteral("grt"), host);
    };

    saveBoth();
    store->clearUser();
    // The user is gone here, but the Google login still has its token and its host.
    EXPECT_EQ(store->googleRefreshToken(), std::make_pair(QStringLiteral("grt"), host));
    EXPECT_TRUE(store->loadUser().email.isEmpty());
    EXPECT_TRUE(store->loadUser().accessToken.isEmpty());
    store->clearGoogle();
    // With the second login cleared as well, the host has to go too.
    EXPECT_EQ(store->googleRefreshToken(), std::make_pair(QString(), QString()));

    // The same in the opposite order: the host now stays for the user and goes with clearUser.
    saveBoth();
    store->clearGoogle();
    EXPECT_EQ(store->loadUser().host, host);
    EXPECT_TRUE(store->googleRefreshToken().first.isEmpty());
    store->clearUser();
    EXPECT_TRUE(store->loadUser().host.isEmpty());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("User/passwd")));
}

} // namespace
