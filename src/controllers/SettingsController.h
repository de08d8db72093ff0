#pragma once

#include "base/PresetKind.h"
#include "base/Settings.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QString>

#include <array>
#include <memory>

Q_DECLARE_LOGGING_CATEGORY(settingsController)

class QObject;
class QTimer;

namespace Global {
class IController;
}
namespace VtrlUI {
class SettingsModel;
class UIModel;
} // namespace VtrlUI

namespace Controllers {

// The one way pages and controllers change the user's settings: a value is applied at once
// to the engine that uses it and to the settings model, and stored at once or, for slider
// values, after a quiet pause following the last commit. GUI thread only.
class SettingsController
{
public:
    // The pause after a slider's commit before its value is stored, and the delay of the
    // microphone state's second send after unmuting; tests shorten them.
    struct Intervals
    {
        int persistMs = 800;
        int micResendMs = 500;
    };

    SettingsController(Global::IController* controller, Global::Settings* settings);
    // Stores what is still pending.
    ~SettingsController();

    SettingsController(const SettingsController&) = delete;
    SettingsController& operator=(const SettingsController&) = delete;

    void setIntervals(const Intervals& intervals);
    // Stores every committed value still waiting for its pause, now. The shut-down runs it
    // while the models still exist, and so does a restart.
    void flush();
    bool persistPending() const;

    // The stored settings into the engines and the model; the microphone starts muted.
    void setInitialSettings();
    // The stored picture (preset and values) onto the video item and the model; nothing is
    // stored while restoring.
    void restoreBrightness();
    void saveBrightnessSettings();
    void restoreShortcuts();
    void saveShortcut(Core::Events::Shortcuts::ShortcutID id, unsigned code);
    void saveShortcuts();
    void resetDefaultShortcuts();

    // Sliders: applied and shown at once; save true stores at once as well.
    void setMouseSense(float value, bool save);
    void setMicGain(float value, bool save);
    void setMicSensitivity(float value, bool save);
    void setOutGain(float value, bool save);
    void setGLBrightness(float value, bool save);
    void setGLContrast(float value, bool save);
    void setGLSaturation(float value, bool save);
    // The slider was let go: stored after the pause unless another commit follows.
    void commitMouseSense();
    void commitMicGain();
    void commitMicSensitivity();
    void commitOutGain();
    void commitVideoSettings();

    void setMicMuted(bool muted);
    void setOutMuted(bool muted);
    void setUseLongEsc(bool on);
    // 0 default, 1 bright, 2 custom; any other index is ignored.
    void setBrightnessPreset(int preset);
    // Preset 0's values; with the custom preset selected they become the custom values.
    void resetVideoSettings();
    void toggleAspectRatio();
    void toggleLockCursor();
    // Flips one advanced option. The tray and the region are applied as well, and flipped
    // back when that fails; the region's answer comes later, from the service.
    void toggleAdvancedSetting(int bit);

    // Consent to share crash reports is the advanced option's bit; the consent record of the
    // store and the UI model follow it.
    void setConsentShown(bool shown);
    void setConsentGiven(bool given);
    bool consentShown() const;
    bool consentGiven() const;

    void saveGameFilters(int filter, int value);
    int gameFilters(int filter) const;
    void saveBeforeStart(bool off);
    bool beforeStart() const;
    void setChangelogNotified(const QString& key, const QString& version);
    QString getChangelogNotified(const QString& key) const;
    void setLatestAppNotified(const QString& version);
    QString getLatestAppNotified() const;
    void saveFpsChecked(bool value);
    void saveBitrateChecked(bool value);
    void saveBitrateValue(float value);
    void saveWindowSettings(VtrlUI::UIModel* model);
    void loadWindowSettings(VtrlUI::UIModel* model);

    bool longEscEnabled() const;
    bool longEscAllowed() const { return _longEscAllowed; }
    bool advancedSetting(Global::Settings::Advanced option) const;
    static bool getAdvancedSetting(unsigned word, unsigned bit);
    Global::Settings::UserInfo loadUser() const;
    QString rememberedUserLogin() const;

    // The picture presets as they stand: the custom entry follows the custom values.
    Core::Video::PictureValues preset(Core::Video::PresetKind kind) const;

private:
    enum Dirty { MouseSense, MicGain, MicSensitivity, OutGain, CustomPicture, DirtyCount };

    VtrlUI::SettingsModel* _model() const;
    void _commit(Dirty which);
    void _flushPendingPersist();
    void _updateCustomBrightness(bool save);
    void _applyPicture(Core::Video::PictureValues values, bool save);
    void _setAdvancedBit(int bit, bool on);
    void _publishAdvanced();
    void _publishConsent();
    void _sendMicState();
    void _updateRegion(bool allowDistant);

    Global::IController* _controller;
    Global::Settings* _settings;
    Intervals _intervals;
    // Owned here: a timer that outlived this object would fire into it.
    std::unique_ptr<QTimer> _persistTimer;
    std::unique_ptr<QTimer> _micResendTimer;
    std::array<bool, DirtyCount> _dirty{};
    bool _longEscAllowed = false;
    std::array<Core::Video::PictureValues, 3> _presets = Core::Video::cBrightnessPresets;
    // The region's answer comes back to the GUI thread through it; a queued answer for an
    // object gone is dropped with it.
    std::unique_ptr<QObject> _context;
};

} // namespace Controllers
