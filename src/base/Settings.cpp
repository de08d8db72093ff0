/*
 * Gives typed access to one QSettings store by group and key. Single values pass through _read and
 * _write, while values that belong together are handled in one locked beginGroup/endGroup section.
 * The open group is state of the shared store, so each section must close its group before it
 * gives up the lock. Loaded values go through the converters below, which put the key's default in
 * place of what does not convert. Tokens take a further step through _seal and _open. A save with
 * Flush::Now syncs at once; other changes wait for a later sync, at the latest the destructor's.
 */
#include "base/Settings.h"

#include "base/AppInfo.h"
#include "base/ITokenProtection.h"

#include <QFile>

#include <cmath>

namespace {

const QString cTop;
const QString cUser = QStringLiteral("User");
const QString cAudio = QStringLiteral("Audio");
const QString cBrightness = QStringLiteral("Brightness");
const QString cCustomBrightness = QStringLiteral("CustomBrightness");
const QString cConsent = QStringLiteral("Consent");
const QString cWindow = QStringLiteral("Window");
const QString cStreaming = QStringLiteral("Streaming");
const QString cService = QStringLiteral("Service");

// Bits 0 to 27 hold the options and pass through unchanged; the forced bits are added on load and
// on save alike. The default 0x3000006F therefore maps to itself: 0x6F is kept and 0x30000000 is
// put back.
constexpr unsigned cKeepBits = 0x0FFFFFFF;
constexpr unsigned cForcedBits = 0x30000000;

// A value that is absent, or stored with a type the key never had (a hand-edited or
// damaged file), reads as the key's default rather than as an arbitrary conversion.
float toFloat(const QVariant& v, float absent)
{
    // Text such as "nan" or "inf" converts with ok set, so the finite check is what keeps it from
    // reaching a gain or picture value.
    bool ok = false;
    const float f = v.toFloat(&ok);
    return ok && std::isfinite(f) ? f : absent;
}

int toInt(const QVariant& v, int absent)
{
    bool ok = false;
    const int i = v.toInt(&ok);
    return ok ? i : absent;
}

unsigned toUInt(const QVariant& v, unsigned absent)
{
    bool ok = false;
    const unsigned u = v.toUInt(&ok);
    return ok ? u : absent;
}

bool toBool(const QVariant& v, bool absent)
{
    // QVariant::toBool would read nearly any non-empty text as true, and an INI store hands
    // booleans back as text. The words and numbers are therefore parsed here: "TRUE" and "2" give
    // true, "0" gives false, and "yes" gives the default.
    if (v.userType() == QMetaType::Bool)
        return v.toBool();
    const QString text = v.toString().trimmed().toLower();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok ? number != 0 : absent;
}

QString toText(const QVariant& v)
{
    return v.toString();
}

} // namespace

namespace Global {

// The protection object is kept but not owned: it must stay alive as long as token methods may be
// called. The default-built QSettings takes its location from the organization and application
// names of QCoreApplication, so these have to be set before a Settings is created.
Settings::Settings(ITokenProtection* protection)
    : _protection(protection)
{
}

Settings::~Settings()
{
    std::lock_guard<std::recursive_mutex> guard(_lock);
    // Writes out what saves without a sync, such as shortcuts and window geometry, have left
    // pending.
    _store.sync();
}

// Returns the raw value; absent answers only for a missing key. A value that is present but of the
// wrong type comes back as it is, which is why callers pass the default a second time to a
// converter.
QVariant Settings::_read(const QString& group, const QString& key, const QVariant& absent) const
{
    std::lock_guard<std::recursive_mutex> guard(_lock);
    // An empty group name opens no group, so the key lands at the top level. The same test guards
    // endGroup, which must not be called without a matching beginGroup.
    if (!group.isEmpty())
        _store.beginGroup(group);
    QVariant value = _store.value(key, absent);
    if (!group.isEmpty())
        _store.endGroup();
    return value;
}

void Settings::_write(const QString& group, const QString& key, const QVariant& value, Flush flush)
{
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (!group.isEmpty())
        _store.beginGroup(group);
    _store.setValue(key, value);
    if (!group.isEmpty())
        _store.endGroup();
    // Without the sync the value is already visible to every read through this object; only its
    // way to permanent storage is put off.
    if (flush == Flush::Now)
        _store.sync();
}

QByteArray Settings::_seal(const QString& token) const
{
    return _protection->encryptString(token.toUtf8());
}

std::optional<QString> Settings::_open(const QByteArray& stored) const
{
    // No stored token is a normal state, not a failure: it gives an empty string without asking
    // the keyring, so a user who never signed in is not reported as having unavailable tokens.
    if (stored.isEmpty())
        return QString();
    const std::optional<QByteArray> plain = _protection->decryptString(stored);
    // Kept apart from the empty string so that loadUser can tell a token that is out of reach for
    // now from one that is not there.
    if (!plain)
        return std::nullopt;
    // Cut at the first zero byte, as a C string would be.
    return QString::fromUtf8(plain->constData());
}

unsigned Settings::loadAdvancedSettings() const
{
    // -1 can stand for "nothing saved" because a saved mask has bits 30 and 31 clear. The largest
    // is 0x3FFFFFFF, which also fits a signed int.
    const int stored = toInt(_read(cTop, QStringLiteral("advanced"), -1), -1);
    if (stored == -1)
        return cAdvancedDefault;
    return (static_cast<unsigned>(stored) & cKeepBits) | cForcedBits;
}

void Settings::saveAdvancedSettings(unsigned mask)
{
    _write(cTop, QStringLiteral("advanced"), (mask & cKeepBits) | cForcedBits, Flush::Now);
}

// The lock spans load and save, so a change made by another thread in between cannot be lost. Both
// calls lock again, which is why the mutex is recursive. The modulo keeps the shift within the 32
// bits of the mask. Toggling bit 4 of the default turns 0x3000006F into 0x3000007F.
unsigned Settings::toggleAdvancedSetting(int bit)
{
    std::lock_guard<std::recursive_mutex> guard(_lock);
    const unsigned mask = loadAdvancedSettings() ^ (1u << (static_cast<unsigned>(bit) % 32));
    saveAdvancedSettings(mask);
    return mask;
}

bool Settings::advancedSetting(Advanced option) const
{
    return getSettingFrom(loadAdvancedSettings(), option);
}

// Load, change and save form one step under the lock, as in toggleAdvancedSetting. Switching off
// Advanced_LockCursor, bit 5, turns the default 0x3000006F into 0x3000004F.
void Settings::setAdvancedSett(Advanced option, bool on)
{
    std::lock_guard<std::recursive_mutex> guard(_lock);
    const unsigned bit = 1u << option;
    const unsigned mask = loadAdvancedSettings();
    saveAdvancedSettings(on ? mask | bit : mask & ~bit);
}

// Works on a mask the caller already has, so several options can be tested against one load of the
// store.
bool Settings::getSettingFrom(unsigned mask, Advanced option)
{
    return (mask >> option) & 1u;
}

// The five values are written under one lock, so a reader in this process cannot pair one login's
// email with another's tokens. tokensUnavailable is not stored. A UserInfo loaded with that flag
// set should not be passed back here: its empty tokens would replace the stored ones.
void Settings::saveUser(const UserInfo& user)
{
    const QByteArray access = _seal(user.accessToken);
    const QByteArray data = _seal(user.userData);
    const QByteArray refresh = _seal(user.refreshToken);
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _store.beginGroup(cUser);
    _store.setValue(QStringLiteral("email"), user.email);
    _store.setValue(QStringLiteral("host"), user.host);
    _store.setValue(QStringLiteral("at"), access);
    _store.setValue(QStringLiteral("ud"), data);
    _store.setValue(QStringLiteral("rt"), refresh);
    _store.endGroup();
    _store.sync();
}

Settings::UserInfo Settings::loadUser() const
{
    UserInfo user;
    // The sealed bytes are copied out inside the block and opened after it, when the lock is free.
    // Their order, at, ud, rt, must match the order of the tokens array below.
    QByteArray sealed[3];
    {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        _store.beginGroup(cUser);
        user.email = toText(_store.value(QStringLiteral("email")));
        user.host = toText(_store.value(QStringLiteral("host")));
        sealed[0] = _store.value(QStringLiteral("at")).toByteArray();
        sealed[1] = _store.value(QStringLiteral("ud")).toByteArray();
        sealed[2] = _store.value(QStringLiteral("rt")).toByteArray();
        _store.endGroup();
    }
    QString* tokens[] = {&user.accessToken, &user.userData, &user.refreshToken};
    for (int i = 0; i < 3; ++i) {
        const std::optional<QString> read = _open(sealed[i]);
        *tokens[i] = read.value_or(QString());
        // One token out of reach marks the whole user, while the tokens that did open are still
        // filled in.
        user.tokensUnavailable = user.tokensUnavailable || !read;
    }
    return user;
}

// Replaces the three tokens of the saved login and leaves its email and host as they are.
void Settings::saveTokens(const QString& accessToken, const QString& userData, const QString& refreshToken)
{
    const QByteArray access = _seal(accessToken);
    const QByteArray data = _seal(userData);
    const QByteArray refresh = _seal(refreshToken);
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _store.beginGroup(cUser);
    _store.setValue(QStringLiteral("at"), access);
    _store.setValue(QStringLiteral("ud"), data);
    _store.setValue(QStringLiteral("rt"), refresh);
    _store.endGroup();
    _store.sync();
}

// The host belongs to both logins: it goes only with the last of them.
void Settings::clearUser()
{
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _store.beginGroup(cUser);
    // Only the presence of a sealed Google token matters here, so it is not opened and the keyring
    // is not asked while the lock is held.
    if (toText(_store.value(QStringLiteral("grt"))).isEmpty())
        _store.remove(QStringLiteral("host"));
    // The keys are removed one by one because the group also holds grt and useLongEsc, which
    // outlive this logout. No save here writes passwd; removing a key that does not exist does
    // nothing.
    for (const char* key : {"email", "passwd", "at", "ud", "rt"})
        _store.remove(QLatin1String(key));
    _store.endGroup();
    _store.sync();
}

void Settings::saveGoogleRefreshToken(const QString& token, const QString& host)
{
    const QByteArray sealed = _seal(token);
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _store.beginGroup(cUser);
    _store.setValue(QStringLiteral("grt"), sealed);
    // This is the same host key that saveUser writes, so the login saved last decides the host for
    // both.
    _store.setValue(QStringLiteral("host"), host);
    _store.endGroup();
    _store.sync();
}

std::pair<QString, QString> Settings::googleRefreshToken() const
{
    QByteArray sealed;
    QString host;
    {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        _store.beginGroup(cUser);
        sealed = _store.value(QStringLiteral("grt")).toByteArray();
        host = toText(_store.value(QStringLiteral("host")));
        _store.endGroup();
    }
    // The host is returned even when the token comes back empty, so callers have to test the token
    // itself.
    return {_open(sealed).value_or(QString()), host};
}

void Settings::clearGoogle()
{
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _store.beginGroup(cUser);
    _store.remove(QStringLiteral("grt"));
    // The counterpart of the test in clearUser: a stored email stands for the other login, and the
    // host stays while there is one.
    if (toText(_store.value(QStringLiteral("email"))).isEmpty())
        _store.remove(QStringLiteral("host"));
    _store.endGroup();
    _store.sync();
}

void Settings::saveMouseSense(float value)
{
    _write(QStringLiteral("Controllers"), QStringLiteral("mouseSense"), value, Flush::Now);
}
float Settings::loadMouseSense() const
{
    // The default appears twice: the first answers a missing key, the second a value that does not
    // convert. Change both together, here and in the loads below.
    return toFloat(_read(QStringLiteral("Controllers"), QStringLiteral("mouseSense"), 1.0f), 1.0f);
}
void Settings::saveMicGain(float value)
{
    _write(cAudio, QStringLiteral("micGain"), value, Flush::Now);
}
float Settings::loadMicGain() const
{
    return toFloat(_read(cAudio, QStringLiteral("micGain"), 0.5f), 0.5f);
}
void Settings::saveOutGain(float value)
{
    _write(cAudio, QStringLiteral("outGain"), value, Flush::Now);
}
float Settings::loadOutGain() const
{
    return toFloat(_read(cAudio, QStringLiteral("outGain"), 1.0f), 1.0f);
}
void Settings::saveMicMuted(bool value)
{
    _write(cAudio, QStringLiteral("micMuted"), value, Flush::Now);
}
bool Settings::loadMicMuted() const
{
    return toBool(_read(cAudio, QStringLiteral("micMuted"), false), false);
}
void Settings::saveMicSens(float value)
{
    _write(cAudio, QStringLiteral("micSens"), value, Flush::Now);
}
float Settings::loadMicSens() const
{
    return toFloat(_read(cAudio, QStringLiteral("micSens"), 0.3f), 0.3f);
}
void Settings::saveOutMuted(bool value)
{
    _write(cAudio, QStringLiteral("outMuted"), value, Flush::Now);
}
bool Settings::loadOutMuted() const
{
    return toBool(_read(cAudio, QStringLiteral("outMuted"), false), false);
}

void Settings::saveShortcut(Core::Events::Shortcuts::ShortcutID id, unsigned code)
{
    // The numeric id becomes part of the key, for example "Shortcut_3" for id 3. Renumbering the
    // enum would attach saved codes to other shortcuts.
    _write(cTop, QStringLiteral("Shortcut_%1").arg(static_cast<int>(id)), code, Flush::Later);
}

unsigned Settings::shortcut(Core::Events::Shortcuts::ShortcutID id) const
{
    // 0 means that no code was saved or that the stored one does not convert.
    return toUInt(_read(cTop, QStringLiteral("Shortcut_%1").arg(static_cast<int>(id)), 0u), 0u);
}

void Settings::saveBeforeStart(bool off)
{
    // The flag is stored as given, not inverted, and reads as false until it is first saved.
    _write(cTop, QStringLiteral("BeforeStart"), off, Flush::Later);
}
bool Settings::beforeStart() const
{
    return toBool(_read(cTop, QStringLiteral("BeforeStart"), false), false);
}

void Settings::setFreeTimeNotified(const QString& key, bool value)
{
    // An empty key names no entry, so the call does nothing; getFreeTimeNotified answers such a
    // key with no value.
    if (!key.isEmpty())
        _write(QStringLiteral("FreeTime"), key, value, Flush::Now);
}

std::optional<bool> Settings::getFreeTimeNotified(const QString& key) const
{
    if (key.isEmpty())
        return std::nullopt;
    // A key never saved gives false, not nullopt: nullopt is kept for the empty key alone.
    return toBool(_read(QStringLiteral("FreeTime"), key, false), false);
}

void Settings::setChangelogNotified(const QString& key, const QString& version)
{
    _write(QStringLiteral("ChangeLog"), key, version, Flush::Now);
}
QString Settings::getChangelogNotified(const QString& key) const
{
    return toText(_read(QStringLiteral("ChangeLog"), key, QString()));
}

void Settings::saveFilterSettings(int filter, int value)
{
    _write(QStringLiteral("Filters"), QStringLiteral("%1").arg(filter), value, Flush::Now);
}

int Settings::filterSettings(int filter) const
{
    // -1 stands for "nothing saved", so a filter saved as -1 cannot be told from one never saved.
    return toInt(_read(QStringLiteral("Filters"), QStringLiteral("%1").arg(filter), -1), -1);
}

void Settings::saveFilterIds(int filter, int platform, int genre)
{
    // The first write leaves the sync to the second, so one sync covers both ids.
    _write(QStringLiteral("Filters"), QStringLiteral("%1_platform").arg(filter), platform, Flush::Later);
    _write(QStringLiteral("Filters"), QStringLiteral("%1_genre").arg(filter), genre, Flush::Now);
}

std::optional<std::pair<int, int>> Settings::filterIds(int filter) const
{
    // The default is an invalid QVariant, whose toInt clears the ok flag. A missing id and an
    // unreadable one thus look alike, and a platform id of 300 without a genre id gives nullopt
    // rather than half a pair.
    const QVariant platform = _read(QStringLiteral("Filters"), QStringLiteral("%1_platform").arg(filter), QVariant());
    const QVariant genre = _read(QStringLiteral("Filters"), QStringLiteral("%1_genre").arg(filter), QVariant());
    bool platformOk = false;
    bool genreOk = false;
    const int platformId = platform.toInt(&platformOk);
    const int genreId = genre.toInt(&genreOk);
    if (!platformOk || !genreOk)
        return std::nullopt;
    return std::make_pair(platformId, genreId);
}

void Settings::saveTutorialState(const QString& scenario, const QString& key, int steps)
{
    // Each scenario has a group of its own, so two scenarios may use the same key without sharing
    // a step count.
    _write(QStringLiteral("Tutorial_") + scenario, QStringLiteral("%1").arg(key), steps, Flush::Later);
}

int Settings::tutorialState(const QString& scenario, const QString& key) const
{
    return toInt(_read(QStringLiteral("Tutorial_") + scenario, QStringLiteral("%1").arg(key), 0), 0);
}

void Settings::saveBrightnessPreset(int preset)
{
    _write(cBrightness, QStringLiteral("Preset"), preset, Flush::Now);
}
int Settings::brightnessPreset() const
{
    // The number is returned as stored, without a range check, so a caller that indexes
    // cBrightnessPresets with it must first make sure it lies between 0 and 2.
    return toInt(_read(cBrightness, QStringLiteral("Preset"), 0), 0);
}

// The group name decides which picture is replaced. The "Brightness" group also holds the Preset
// key, which this leaves alone, so the chosen preset and the current picture change independently.
void Settings::_savePicture(const QString& group, const Core::Video::PictureValues& values)
{
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _store.beginGroup(group);
    _store.setValue(QStringLiteral("Brightness"), values.brightness);
    _store.setValue(QStringLiteral("Contrast"), values.contrast);
    _store.setValue(QStringLiteral("Saturation"), values.saturation);
    _store.endGroup();
    _store.sync();
}

// Each component falls back on its own. If the "Brightness" group holds an unreadable contrast,
// that reads as 1.26 from the default preset while the stored brightness and saturation are still
// used.
Core::Video::PictureValues Settings::_loadPicture(const QString& group, const Core::Video::PictureValues& absent) const
{
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _store.beginGroup(group);
    const Core::Video::PictureValues values{
        toFloat(_store.value(QStringLiteral("Brightness"), absent.brightness), absent.brightness),
        toFloat(_store.value(QStringLiteral("Contrast"), absent.contrast), absent.contrast),
        toFloat(_store.value(QStringLiteral("Saturation"), absent.saturation), absent.saturation)};
    _store.endGroup();
    return values;
}

void Settings::saveBrightnessState(float brightness, float contrast, float saturation)
{
    _savePicture(cBrightness, {brightness, contrast, saturation});
}

Core::Video::PictureValues Settings::brightnessState() const
{
    return _loadPicture(cBrightness, Core::Video::cBrightnessPresets[Core::Video::Default]);
}

void Settings::saveCustomBrightness(float brightness, float contrast, float saturation)
{
    _savePicture(cCustomBrightness, {brightness, contrast, saturation});
}

Core::Video::PictureValues Settings::customBrightness() const
{
    // Until a custom picture is saved this gives 0, 1 and 1, not the default preset that
    // brightnessState starts from.
    return _loadPicture(cCustomBrightness, Core::Video::cBrightnessPresets[Core::Video::Custom]);
}

void Settings::setConsentGiven(bool value)
{
    _write(cConsent, QStringLiteral("Given"), value, Flush::Now);
}
bool Settings::consentGiven() const
{
    return toBool(_read(cConsent, QStringLiteral("Given"), false), false);
}
void Settings::setConsentShown(bool value)
{
    _write(cConsent, QStringLiteral("Shown"), value, Flush::Now);
}
bool Settings::consentShown() const
{
    return toBool(_read(cConsent, QStringLiteral("Shown"), false), false);
}
void Settings::saveLongEsc(bool value)
{
    _write(cUser, QStringLiteral("useLongEsc"), value, Flush::Now);
}
bool Settings::longEscEnabled() const
{
    // On unless saved as off. The key lies in the user group, yet clearUser does not remove it, so
    // the choice survives a logout.
    return toBool(_read(cUser, QStringLiteral("useLongEsc"), true), true);
}

// Ends without a sync: the geometry is readable at once, but reaches permanent storage with a
// later sync. The keys windowWidth and windowHeight differ from the field names width and height,
// and loadWindowSettings must use the same ones.
void Settings::saveWindowSettings(const WindowGeometry& geometry)
{
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _store.beginGroup(cWindow);
    _store.setValue(QStringLiteral("windowX"), geometry.windowX);
    _store.setValue(QStringLiteral("windowY"), geometry.windowY);
    _store.setValue(QStringLiteral("maximizeX"), geometry.maximizeX);
    _store.setValue(QStringLiteral("maximizeY"), geometry.maximizeY);
    _store.setValue(QStringLiteral("maximizeState"), geometry.maximizeState);
    _store.setValue(QStringLiteral("windowWidth"), geometry.width);
    _store.setValue(QStringLiteral("windowHeight"), geometry.height);
    _store.endGroup();
}

Settings::WindowGeometry Settings::loadWindowSettings() const
{
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _store.beginGroup(cWindow);
    WindowGeometry geometry;
    // Fields are read independently, so a store holding only windowX = 120 gives 120 there, -1 for
    // the other numbers and false for maximizeState.
    geometry.windowX = toInt(_store.value(QStringLiteral("windowX"), -1), -1);
    geometry.windowY = toInt(_store.value(QStringLiteral("windowY"), -1), -1);
    geometry.maximizeX = toInt(_store.value(QStringLiteral("maximizeX"), -1), -1);
    geometry.maximizeY = toInt(_store.value(QStringLiteral("maximizeY"), -1), -1);
    geometry.maximizeState = toBool(_store.value(QStringLiteral("maximizeState"), false), false);
    geometry.width = toInt(_store.value(QStringLiteral("windowWidth"), -1), -1);
    geometry.height = toInt(_store.value(QStringLiteral("windowHeight"), -1), -1);
    _store.endGroup();
    return geometry;
}

void Settings::saveFpsChecked(bool value)
{
    _write(cStreaming, QStringLiteral("fpsChecked"), value, Flush::Now);
}
bool Settings::loadFpsChecked() const
{
    return toBool(_read(cStreaming, QStringLiteral("fpsChecked"), false), false);
}
void Settings::saveBitrateChecked(bool value)
{
    _write(cStreaming, QStringLiteral("bitrateChecked"), value, Flush::Now);
}
bool Settings::loadBitrateChecked() const
{
    return toBool(_read(cStreaming, QStringLiteral("bitrateChecked"), false), false);
}
void Settings::saveBitrateValue(float value)
{
    _write(cStreaming, QStringLiteral("bitrateValue"), value, Flush::Now);
}
float Settings::loadBitrateValue() const
{
    return toFloat(_read(cStreaming, QStringLiteral("bitrateValue"), 0.0), 0.0f);
}
void Settings::saveLanguage(const QString& code)
{
    _write(QStringLiteral("General"), QStringLiteral("Language"), code, Flush::Now);
}

QString Settings::language() const
{
    return toText(_read(QStringLiteral("General"), QStringLiteral("Language"), QString()));
}

void Settings::setLatestAppNotified(const QString& version)
{
    _write(QStringLiteral("LatestApp"), QStringLiteral("LastVersion"), version, Flush::Now);
}
QString Settings::getLatestAppNotified() const
{
    return toText(_read(QStringLiteral("LatestApp"), QStringLiteral("LastVersion"), QString()));
}

// This and the other service and network values below have no save method here. They are set in
// the store from outside and read again on every call.
QString Settings::crashReportAddress() const
{
    return toText(_read(QStringLiteral("Service"), QStringLiteral("crashReportAddress"), QString()));
}

QString Settings::helpCenterAddress() const
{
    return toText(_read(QStringLiteral("Service"), QStringLiteral("helpCenterAddress"), QString()));
}

QString Settings::videoThumbnailAddress() const
{
    const QString pattern = toText(_read(cService, QStringLiteral("videoThumbnailAddress"), QString())).trimmed();
    // Without "%1" there is no place to insert the video's id, so such a pattern counts as not
    // set: "still/%1.jpg" is returned, "still/0.jpg" gives an empty string.
    return pattern.contains(QLatin1String("%1")) ? pattern : QString();
}

QString Settings::mediaAddress() const
{
    return toText(_read(QStringLiteral("Service"), QStringLiteral("mediaAddress"), QString()));
}

QString Settings::accountSiteAddress() const
{
    return toText(_read(QStringLiteral("Service"), QStringLiteral("accountSiteAddress"), QString()));
}

QString Settings::updateRepository() const
{
    const QString fallback = QString::fromStdString(AppInfo::CompanyWeb()) + QStringLiteral("/macos/client");
    const QString value = toText(_read(QStringLiteral("Service"), QStringLiteral("updateRepository"), fallback));
    // _read uses the fallback only for a missing key; this test extends it to a key that is
    // present but empty.
    return value.isEmpty() ? fallback : value;
}

QByteArray Settings::updatePublicKey() const
{
    static const QString cBuiltIn = QStringLiteral("R5EZLbdeMMLRda2sUCRsF9IP/ee1aW+DD5pr+PmfCKs=");
    const QString value = toText(_read(cService, QStringLiteral("updatePublicKey"), cBuiltIn)).trimmed();
    // The trim comes first, so a setting of nothing but spaces also leaves the built-in key in
    // use.
    return QByteArray::fromBase64((value.isEmpty() ? cBuiltIn : value).toLatin1());
}

QByteArray Settings::extraCaCertificates() const
{
    const QString path = toText(_read(QStringLiteral("Network"), QStringLiteral("extraCaFile"), QString()));
    if (path.isEmpty())
        return {};
    QFile file(path);
    // A file that cannot be opened gives the same empty result as no setting, and no error is
    // reported. The file is read anew on each call.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QVector<std::pair<QString, QString>> Settings::hostAddresses() const
{
    QVector<std::pair<QString, QString>> entries;
    for (const QString& item :
         _read(QStringLiteral("Network"), QStringLiteral("hostAddresses"), QVariant()).toStringList()) {
        // The cut is at the first "=", so "a=b=c" gives the name "a" and the address "b=c".
        const int at = item.indexOf(QLatin1Char('='));
        const QString name = item.left(at).trimmed();
        const QString address = item.mid(at + 1).trimmed();
        // Without "=" the position is -1, and left(-1) and mid(0) both return the whole item. The
        // name and address tests would pass, so at > 0 is what rejects it. Accepted items keep
        // their order, repeated names included.
        if (at > 0 && !name.isEmpty() && !address.isEmpty())
            entries.append({name, address});
    }
    return entries;
}

Settings::ApiClient Settings::apiClient() const
{
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _store.beginGroup(cService);
    const QString host = toText(_store.value(QStringLiteral("apiHost")));
    // Only the host has a built-in value; id and secret stay empty until set. One lock covers the
    // three reads, so they belong to the same saved state.
    const ApiClient client{host.isEmpty() ? QStringLiteral("api.vantrelium.com") : host,
                           toText(_store.value(QStringLiteral("clientId"))),
                           toText(_store.value(QStringLiteral("clientSecret")))};
    _store.endGroup();
    return client;
}

QVector<Settings::ApiClient> Settings::otherApiClients() const
{
    std::lock_guard<std::recursive_mutex> guard(_lock);
    QVector<ApiClient> clients;
    _store.beginGroup(cService);
    // The array is nested in the group, so endArray must come before endGroup. A missing array has
    // size 0 and gives an empty list. Entries are not filtered: one without credentials is
    // appended with empty strings.
    const int count = _store.beginReadArray(QStringLiteral("apiClients"));
    for (int i = 0; i < count; ++i) {
        _store.setArrayIndex(i);
        clients.append({toText(_store.value(QStringLiteral("host"))), toText(_store.value(QStringLiteral("clientId"))),
                        toText(_store.value(QStringLiteral("clientSecret")))});
    }
    _store.endArray();
    _store.endGroup();
    return clients;
}

QString Settings::maintenanceHost() const
{
    const QString host = toText(_read(cService, QStringLiteral("maintenanceHost"), QString()));
    return host.isEmpty() ? QStringLiteral("maintenance.vantrelium.com") : host;
}

int Settings::queuePort() const
{
    const int port = toInt(_read(cService, QStringLiteral("queuePort"), 443), 443);
    // Only 1 to 65535 is usable as a port: 0, -5 and 70000 all give 443, as does text that is not
    // a number.
    return port > 0 && port <= 65535 ? port : 443;
}

Settings::GoogleClient Settings::googleClient() const
{
    // Gives an address its fallback when the key is missing or empty. The client id and secret are
    // read without it, so they stay empty when not configured.
    const auto address = [this](const char* key, const QString& fallback) {
        const QString value = toText(_read(cService, QString::fromLatin1(key), fallback));
        return value.isEmpty() ? fallback : value;
    };
    // The values fill the struct by position and all are QString, so a swapped pair would still
    // compile. Keep them in the order in which GoogleClient declares its fields.
    return {
        toText(_read(cService, QStringLiteral("googleClientId"), QString())),
        toText(_read(cService, QStringLiteral("googleClientSecret"), QString())),
        address("googleAuthorizationEndpoint", QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth")),
        address("googleTokenEndpoint", QStringLiteral("https://www.googleapis.com/oauth2/v4/token")),
        address("googleRefreshEndpoint", QStringLiteral("https://oauth2.googleapis.com/token")),
        address("authSuccessPage", QString::fromStdString(AppInfo::CompanyWeb()) + QStringLiteral("/auth/success"))};
}

QString Settings::discordApplicationId() const
{
    // Trimmed so that a value of only spaces reads as empty, which means no application is set.
    return toText(_read(cService, QStringLiteral("discordApplicationId"), QString())).trimmed();
}

QString Settings::documentsSite() const
{
    const QString fallback = QString::fromStdString(AppInfo::CompanyWeb());
    const QString value = toText(_read(cService, QStringLiteral("documentsSite"), fallback));
    // An empty setting counts as unset, so the company's own site is used and the result has no
    // path added to it.
    return value.isEmpty() ? fallback : value;
}

} // namespace Global
