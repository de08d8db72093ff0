#pragma once

#include "base/PresetKind.h"
#include "base/ShortcutID.h"

#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVector>

#include <mutex>
#include <optional>
#include <utility>

namespace Global {

class ITokenProtection;

// The one persistent per-user store. Nothing is cached: every load reads the store and
// every save writes it. Keys, stored types and defaults live only here. One lock guards
// the store; tokens are sealed before it is taken and opened after it is let go.
class Settings
{
public:
    struct UserInfo
    {
        QString email;
        QString host;
        QString accessToken;
        QString userData;
        QString refreshToken;
        // The key could not be had now (the keyring did not answer): the tokens read as
        // empty but stay stored, and a later load may read them.
        bool tokensUnavailable = false;
    };

    enum Advanced : int {
        Advanced_DisplayConnStatus = 0,
        Advanced_AlwaysFullScreen = 1,
        Advanced_AspectRatio = 2,
        Advanced_AllowDistant = 3,
        Advanced_ShareCrashes = 4,
        Advanced_LockCursor = 5,
        Advanced_ShowTrayIcon = 6,
    };

    // The main window's place, as the "Window" group keeps it; -1 is "not saved".
    struct WindowGeometry
    {
        int windowX = -1;
        int windowY = -1;
        int maximizeX = -1;
        int maximizeY = -1;
        bool maximizeState = false;
        // The normal window's size; -1 when none was stored.
        int width = -1;
        int height = -1;
    };

    // An API host with the client credentials its sign-in and token refresh send.
    struct ApiClient
    {
        QString host;
        QString clientId;
        QString clientSecret;
    };

    // Google's sign-in of the desktop client: its OAuth client (the deployment's to set, none
    // is built in; the secret is never logged) and the addresses of Google's endpoints.
    struct GoogleClient
    {
        QString clientId;
        QString clientSecret;
        QString authorizationEndpoint;
        // Where the authorization code is exchanged, and where a refresh token is renewed.
        QString tokenEndpoint;
        QString refreshEndpoint;
        // The service's page the browser moves on to once the sign-in has its code.
        QString successPage;
    };

    static constexpr unsigned cAdvancedDefault = 0x3000006F;

    explicit Settings(ITokenProtection* protection);
    ~Settings();

    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Advanced-options mask: bits 28 and 29 always set, 30 and 31 always clear.
    unsigned loadAdvancedSettings() const;
    void saveAdvancedSettings(unsigned mask);
    unsigned toggleAdvancedSetting(int bit);
    bool advancedSetting(Advanced option) const;
    void setAdvancedSett(Advanced option, bool on);
    static bool getSettingFrom(unsigned mask, Advanced option);

    // Saved logins; tokens are stored only in the platform's protected form.
    void saveUser(const UserInfo& user);
    UserInfo loadUser() const;
    void saveTokens(const QString& accessToken, const QString& userData, const QString& refreshToken);
    void clearUser();
    void saveGoogleRefreshToken(const QString& token, const QString& host);
    // The Google token reads as empty also while the key cannot be had; it stays stored.
    std::pair<QString, QString> googleRefreshToken() const;
    void clearGoogle();

    void saveMouseSense(float value);
    float loadMouseSense() const;
    void saveMicGain(float value);
    float loadMicGain() const;
    void saveOutGain(float value);
    float loadOutGain() const;
    void saveMicMuted(bool value);
    bool loadMicMuted() const;
    void saveMicSens(float value);
    float loadMicSens() const;
    void saveOutMuted(bool value);
    bool loadOutMuted() const;

    void saveShortcut(Core::Events::Shortcuts::ShortcutID id, unsigned code);
    unsigned shortcut(Core::Events::Shortcuts::ShortcutID id) const;
    void saveBeforeStart(bool off);
    bool beforeStart() const;

    void setFreeTimeNotified(const QString& key, bool value);
    std::optional<bool> getFreeTimeNotified(const QString& key) const;
    void setChangelogNotified(const QString& key, const QString& version);
    QString getChangelogNotified(const QString& key) const;
    void saveFilterSettings(int filter, int value);
    int filterSettings(int filter) const;
    // The full platform and genre ids of a list's filters, beside the packed form, whose
    // bytes cannot hold ids above 254; nullopt when only the packed form was saved.
    void saveFilterIds(int filter, int platform, int genre);
    std::optional<std::pair<int, int>> filterIds(int filter) const;
    void saveTutorialState(const QString& scenario, const QString& key, int steps);
    int tutorialState(const QString& scenario, const QString& key) const;

    void saveBrightnessPreset(int preset);
    int brightnessPreset() const;
    void saveBrightnessState(float brightness, float contrast, float saturation);
    Core::Video::PictureValues brightnessState() const;
    void saveCustomBrightness(float brightness, float contrast, float saturation);
    Core::Video::PictureValues customBrightness() const;

    void setConsentGiven(bool value);
    bool consentGiven() const;
    void setConsentShown(bool value);
    bool consentShown() const;
    void saveLongEsc(bool value);
    bool longEscEnabled() const;

    void saveWindowSettings(const WindowGeometry& geometry);
    WindowGeometry loadWindowSettings() const;

    void saveFpsChecked(bool value);
    bool loadFpsChecked() const;
    void saveBitrateChecked(bool value);
    bool loadBitrateChecked() const;
    void saveBitrateValue(float value);
    float loadBitrateValue() const;
    // The interface language, underscore form ("pt_BR"); empty when none was chosen.
    void saveLanguage(const QString& code);
    QString language() const;

    void setLatestAppNotified(const QString& version);
    QString getLatestAppNotified() const;

    // Where the service lives; settings so that a deployment or a test can point elsewhere.
    QString crashReportAddress() const;
    QString updateRepository() const;
    // The Ed25519 public key (32 raw bytes, base64 in the store) that signs the update
    // archives; a deployment or a test replaces the built-in one.
    QByteArray updatePublicKey() const;
    // The help centre's web address; the build sets it, empty means none.
    QString helpCenterAddress() const;
    // The video-thumbnail service's address for one still of a trailer, "%1" standing for the
    // video's id; a deployment sets it, empty means no stills.
    QString videoThumbnailAddress() const;
    // The service's media host (privacy policy and terms of use), with scheme; empty: none.
    QString mediaAddress() const;
    // The service's web account pages (billing plans); the build sets it, empty means none.
    QString accountSiteAddress() const;
    // PEM certificates trusted in addition to the system's (a test or company CA), read
    // from the file the setting names.
    QByteArray extraCaCertificates() const;
    // Host names that connect to an address of the deployment's choosing instead of the one
    // the system resolves (a service on this machine), as "name=address" items; none unless
    // a deployment sets them. Items without both parts are left out.
    QVector<std::pair<QString, QString>> hostAddresses() const;
    // The production API host with its client credentials; the credentials are the
    // deployment's to set, none are built in.
    ApiClient apiClient() const;
    // The further API hosts (staging, demo, development) with theirs, in order.
    QVector<ApiClient> otherApiClients() const;
    // The host of the page the service sends every request to while it is in maintenance.
    QString maintenanceHost() const;
    // The game queue's websocket port on the API host; 443 unless a deployment sets another.
    int queuePort() const;
    GoogleClient googleClient() const;

    // The Discord application the presence is published as; a deployment sets it, empty
    // leaves the presence off.
    QString discordApplicationId() const;
    // The address of the terms-of-use and privacy-policy documents' site ("https://host"),
    // which the sign-in's QR codes point to.
    QString documentsSite() const;

private:
    enum class Flush { Now, Later };

    QVariant _read(const QString& group, const QString& key, const QVariant& absent) const;
    void _write(const QString& group, const QString& key, const QVariant& value, Flush flush);
    // The keyring behind these may take seconds: they run with the lock free, so that no
    // other read or write of the store waits for them.
    QByteArray _seal(const QString& token) const;
    std::optional<QString> _open(const QByteArray& stored) const;
    void _savePicture(const QString& group, const Core::Video::PictureValues& values);
    Core::Video::PictureValues _loadPicture(const QString& group, const Core::Video::PictureValues& absent) const;

    ITokenProtection* _protection;
    mutable QSettings _store;
    mutable std::recursive_mutex _lock;
};

} // namespace Global
