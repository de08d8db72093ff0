/*
 * Carries the user's settings between the store, the QML model and the live parts: input events,
 * audio, the picture view and the platform. A setter changes the live part and the model at once
 * and stores the value when asked to; the commit methods only mark a value as dirty and restart a
 * timer, whose timeout stores what the model holds by then. The on/off options are bits of one
 * stored word, and a change to it here is published to the model again together with the consent
 * derived from it. The live parts and the model are looked up through the controller at each use
 * and may be null, while the store is used unchecked.
 */
#include "controllers/SettingsController.h"

#include "audio/AudioRender.h"
#include "cloud/RestPool.h"
#include "cloud/messages/Sender.h"
#include "controllers/IController.h"
#include "controllers/SysTrayController.h"
#include "controllers/UserController.h"
#include "events/Events.h"
#include "events/shortcuts/Sequence.h"
#include "events/shortcuts/Shortcuts.h"
#include "net/Client.h"
#include "platform/IPlatform.h"
#include "video/GLUnderItem.h"
#include "view/SettingsModel.h"
#include "view/UIModel.h"

#include <QTimer>

Q_LOGGING_CATEGORY(settingsController, "Settings Controller")

namespace Controllers {

namespace {

using Core::Events::Shortcuts::ShortcutID;

// Both the restoring and the saving loop walk this list, so a shortcut that is to survive a
// restart through them has to be added here.
constexpr ShortcutID cShortcuts[] = {ShortcutID::FullScreen, ShortcutID::ReleaseCursor, ShortcutID::RecordClip,
                                     ShortcutID::Microphone};

} // namespace

// The store is read here, so it must be valid already. The timer lambdas capture this without a
// context object; their connections end with the timers, which the controller owns.
SettingsController::SettingsController(Global::IController* controller, Global::Settings* settings)
    : _controller(controller),
      _settings(settings),
      _persistTimer(std::make_unique<QTimer>()),
      _micResendTimer(std::make_unique<QTimer>()),
      _context(std::make_unique<QObject>())
{
    _persistTimer->setSingleShot(true);
    _persistTimer->setInterval(_intervals.persistMs);
    QObject::connect(_persistTimer.get(), &QTimer::timeout, [this] { _flushPendingPersist(); });
    _micResendTimer->setSingleShot(true);
    _micResendTimer->setInterval(_intervals.micResendMs);
    // The state as it is when the second send goes, not as it was at the unmuting.
    QObject::connect(_micResendTimer.get(), &QTimer::timeout, [this] { _sendMicState(); });
    // Only the custom preset comes from the store; the other entries of the table keep their
    // initial values.
    const Core::Video::PictureValues custom = _settings->customBrightness();
    _presets[Core::Video::Custom] = custom;
}

// Writes what the persist timer still owed. With something pending, the controller and the store
// must still be alive here, because the values are read from the model.
SettingsController::~SettingsController()
{
    flush();
}

// A timer that is already running starts over with its new interval, so a pending write or resend
// moves accordingly.
void SettingsController::setIntervals(const Intervals& intervals)
{
    _intervals = intervals;
    _persistTimer->setInterval(intervals.persistMs);
    _micResendTimer->setInterval(intervals.micResendMs);
}

VtrlUI::SettingsModel* SettingsController::_model() const
{
    VtrlUI::UIModel* model = _controller ? _controller->uiModel() : nullptr;
    return model ? model->settingsModel() : nullptr;
}

// Writes at once instead of waiting for the timer. Stopping it first spares a later timeout that
// would find nothing to do.
void SettingsController::flush()
{
    _persistTimer->stop();
    _flushPendingPersist();
}

bool SettingsController::persistPending() const
{
    for (bool dirty : _dirty)
        if (dirty)
            return true;
    return false;
}

// Brings the live parts and the model to the stored state. The setters of this class are not used,
// so the loaded values are not written back one by one.
void SettingsController::setInitialSettings()
{
    VtrlUI::SettingsModel* model = _model();
    Core::Events::Events* events = _controller ? _controller->events() : nullptr;
    Core::Audio::AudioRender* audio = _controller ? _controller->audioRender() : nullptr;
    // The events get the sensitivity first, because the model is then given the value they report
    // back; the stored one is the fallback without them.
    if (events)
        events->updateMouseSens(_settings->loadMouseSense());
    if (model) {
        model->setMouseSens(events ? events->mouseSense() : _settings->loadMouseSense());
        model->setAdvancedSettings(static_cast<int>(_settings->loadAdvancedSettings()));
        model->setFpsChecked(_settings->loadFpsChecked());
        model->setBitrateChecked(_settings->loadBitrateChecked());
        model->setBitrateValue(_settings->loadBitrateValue());
        model->setOutGain(_settings->loadOutGain());
        model->setOutMuted(_settings->loadOutMuted());
        // Audio is fed from the model rather than from the store, so that both work with the value
        // the model has taken.
        if (audio) {
            audio->setOutMuted(model->outMuted());
            audio->setOutGain(model->outGain());
        }
        model->setMicGain(_settings->loadMicGain());
        // The microphone starts muted whatever was stored; the stored flag is neither read nor
        // changed here.
        model->setMicMuted(true);
        model->setMicSens(_settings->loadMicSens());
        if (audio) {
            audio->setMicGain(model->micGain());
            audio->setMicMuted(true);
            audio->setMicSensitivity(model->micSens());
        }
    }
    if (model) {
        // The stored picture and window: whatever saves the model later writes back what the
        // user had, not the model's defaults.
        model->setBrightPreset(_settings->brightnessPreset());
        const Core::Video::PictureValues picture = _settings->brightnessState();
        model->setBrightness(picture.brightness);
        model->setContrast(picture.contrast);
        model->setSaturation(picture.saturation);
    }
    loadWindowSettings(_controller ? _controller->uiModel() : nullptr);
    if (VtrlUI::UIModel* ui = _controller ? _controller->uiModel() : nullptr)
        ui->setConsentShown(_settings->consentShown());
    // Derives the consent from its option bit, so the model and the store's own consent record
    // agree with it from the start.
    _publishConsent();
    _longEscAllowed = true;
    const bool longEsc = _settings->longEscEnabled();
    // The value just read is written straight back, then handed to the model and the events, so
    // all three leave here with the same one.
    _settings->saveLongEsc(longEsc);
    if (model)
        model->setUseLongEsc(longEsc);
    if (events)
        events->setLongEscEnabled(longEsc);
}

// Puts the stored preset back on the view and the model without storing anything. A number outside
// Default to Custom is ignored, as it is used below as an index into the preset table.
void SettingsController::restoreBrightness()
{
    const int stored = _settings->brightnessPreset();
    if (stored < Core::Video::Default || stored > Core::Video::Custom) {
        qCWarning(settingsController) << "Ignoring the stored picture preset" << stored;
        return;
    }
    // The custom preset is what was stored as custom, not the neutral picture.
    _presets[Core::Video::Custom] = _settings->customBrightness();
    // The model must know the preset before the picture is applied: _updateCustomBrightness() asks
    // it which preset is selected. Were it still on Custom while Default is applied, the default
    // values would overwrite the custom entry.
    VtrlUI::SettingsModel* model = _model();
    if (model)
        model->setBrightPreset(stored);
    if (Core::UI::GLUnderItem* view = _controller ? _controller->view() : nullptr)
        view->applyBrightnessPreset(static_cast<Core::Video::PresetKind>(stored));
    _applyPicture(_presets[static_cast<size_t>(stored)], false);
    // For Custom the last saved picture goes on top of the custom preset. As the model is on
    // Custom by now, this also replaces the custom entry in memory, though not in the store.
    if (stored == Core::Video::Custom)
        _applyPicture(_settings->brightnessState(), false);
}

// Stores the selected preset and the three values the model shows. This is the record
// restoreBrightness() starts from and is separate from the stored custom picture.
void SettingsController::saveBrightnessSettings()
{
    VtrlUI::SettingsModel* model = _model();
    if (!model)
        return;
    _settings->saveBrightnessPreset(model->brightPreset());
    _settings->saveBrightnessState(model->brightness(), model->contrast(), model->saturation());
}

void SettingsController::restoreShortcuts()
{
    Core::Events::Shortcuts::Shortcuts* shortcuts = _controller ? _controller->shortcuts() : nullptr;
    if (!shortcuts)
        return;
    for (ShortcutID id : cShortcuts) {
        const unsigned code = _settings->shortcut(id);
        // A zero code is skipped, so that shortcut keeps the sequence it already has.
        if (code != 0)
            shortcuts->sequence(id)->restore(code);
    }
}

void SettingsController::saveShortcut(ShortcutID id, unsigned code)
{
    _settings->saveShortcut(id, code);
}

void SettingsController::saveShortcuts()
{
    Core::Events::Shortcuts::Shortcuts* shortcuts = _controller ? _controller->shortcuts() : nullptr;
    if (!shortcuts)
        return;
    for (ShortcutID id : cShortcuts)
        _settings->saveShortcut(id, shortcuts->sequence(id)->forSave());
}

// Saving after the reset makes the defaults the stored shortcuts too; otherwise the next restore
// would bring the old ones back. Without a shortcuts object neither step does anything.
void SettingsController::resetDefaultShortcuts()
{
    if (Core::Events::Shortcuts::Shortcuts* shortcuts = _controller ? _controller->shortcuts() : nullptr)
        shortcuts->resetDefaults();
    saveShortcuts();
}

// Live part first, then the model, then the store if asked; the gain and sensitivity setters below
// work the same way. A run of quick changes can pass false for save and end with
// commitMouseSense(), which stores the model's value later.
void SettingsController::setMouseSense(float value, bool save)
{
    if (Core::Events::Events* events = _controller ? _controller->events() : nullptr)
        events->updateMouseSens(value);
    if (VtrlUI::SettingsModel* model = _model())
        model->setMouseSens(value);
    if (save)
        _settings->saveMouseSense(value);
}

void SettingsController::setMicGain(float value, bool save)
{
    if (Core::Audio::AudioRender* audio = _controller ? _controller->audioRender() : nullptr)
        audio->setMicGain(value);
    if (VtrlUI::SettingsModel* model = _model())
        model->setMicGain(value);
    if (save)
        _settings->saveMicGain(value);
}

void SettingsController::setMicSensitivity(float value, bool save)
{
    if (Core::Audio::AudioRender* audio = _controller ? _controller->audioRender() : nullptr)
        audio->setMicSensitivity(value);
    if (VtrlUI::SettingsModel* model = _model())
        model->setMicSens(value);
    if (save)
        _settings->saveMicSens(value);
}

void SettingsController::setOutGain(float value, bool save)
{
    if (Core::Audio::AudioRender* audio = _controller ? _controller->audioRender() : nullptr)
        audio->setOutGain(value);
    if (VtrlUI::SettingsModel* model = _model())
        model->setOutGain(value);
    if (save)
        _settings->saveOutGain(value);
}

// The view and the model change under any preset, but the value is kept only under Custom:
// _updateCustomBrightness() decides that, so save has no effect with another preset. Contrast and
// saturation follow the same path.
void SettingsController::setGLBrightness(float value, bool save)
{
    if (Core::UI::GLUnderItem* view = _controller ? _controller->view() : nullptr)
        view->setBrightness(value);
    if (VtrlUI::SettingsModel* model = _model())
        model->setBrightness(value);
    _updateCustomBrightness(save);
}

void SettingsController::setGLContrast(float value, bool save)
{
    if (Core::UI::GLUnderItem* view = _controller ? _controller->view() : nullptr)
        view->setContrast(value);
    if (VtrlUI::SettingsModel* model = _model())
        model->setContrast(value);
    _updateCustomBrightness(save);
}

void SettingsController::setGLSaturation(float value, bool save)
{
    if (Core::UI::GLUnderItem* view = _controller ? _controller->view() : nullptr)
        view->setSaturation(value);
    if (VtrlUI::SettingsModel* model = _model())
        model->setSaturation(value);
    _updateCustomBrightness(save);
}

// By value: applying the custom preset rewrites its entry on the way.
void SettingsController::_applyPicture(Core::Video::PictureValues values, bool save)
{
    // Each setter copies all three values from the model into the custom entry when Custom is
    // selected, so the entry is a mix until the last call. Going from 0, 0, 0 to 1, 2, 3 it passes
    // through 1, 0, 0 and 1, 2, 0.
    setGLBrightness(values.brightness, save);
    setGLContrast(values.contrast, save);
    setGLSaturation(values.saturation, save);
}

// Starting a running timer restarts it, so a series of commits ends in one write after the last of
// them. With an interval of 500 ms, commits at 0, 200 and 400 ms are written together at 900 ms.
void SettingsController::_commit(Dirty which)
{
    _dirty[which] = true;
    _persistTimer->start();
}

void SettingsController::commitMouseSense()
{
    _commit(MouseSense);
}

void SettingsController::commitMicGain()
{
    _commit(MicGain);
}

void SettingsController::commitMicSensitivity()
{
    _commit(MicSensitivity);
}

void SettingsController::commitOutGain()
{
    _commit(OutGain);
}

// One flag covers brightness, contrast and saturation, as they are stored together.
void SettingsController::commitVideoSettings()
{
    _commit(CustomPicture);
}

// The model holds the value to store.
void SettingsController::_flushPendingPersist()
{
    // Nothing pending, nothing read: at the end the models may be gone already.
    if (!persistPending())
        return;
    VtrlUI::SettingsModel* model = _model();
    if (model) {
        if (_dirty[MouseSense])
            _settings->saveMouseSense(model->mouseSens());
        if (_dirty[MicGain])
            _settings->saveMicGain(model->micGain());
        if (_dirty[MicSensitivity])
            _settings->saveMicSens(model->micSens());
        if (_dirty[OutGain])
            _settings->saveOutGain(model->outGain());
        // The picture is stored only if Custom is the selected preset at this moment, not at the
        // time of the commit.
        if (_dirty[CustomPicture])
            _updateCustomBrightness(true);
    }
    // The flags are cleared even without a model, so values pending then are dropped and not tried
    // again.
    _dirty.fill(false);
}

// Takes the picture from the model into the custom preset, and into the store with save. The check
// on the preset keeps the values of the fixed presets from replacing the user's own picture.
void SettingsController::_updateCustomBrightness(bool save)
{
    VtrlUI::SettingsModel* model = _model();
    if (!model || model->brightPreset() != Core::Video::Custom)
        return;
    const Core::Video::PictureValues values{model->brightness(), model->contrast(), model->saturation()};
    if (save)
        _settings->saveCustomBrightness(values.brightness, values.contrast, values.saturation);
    _presets[Core::Video::Custom] = values;
}

// A kind outside the table throws std::out_of_range, unlike the setters, which check the range and
// return.
Core::Video::PictureValues SettingsController::preset(Core::Video::PresetKind kind) const
{
    return _presets.at(static_cast<size_t>(kind));
}

// Selects a preset and applies its values. The model is switched first, so that the values land in
// the custom entry only when Custom is the one chosen. The preset number itself is not stored
// here; saveBrightnessSettings() does that.
void SettingsController::setBrightnessPreset(int preset)
{
    if (preset < Core::Video::Default || preset > Core::Video::Custom)
        return;
    if (VtrlUI::SettingsModel* model = _model())
        model->setBrightPreset(preset);
    if (Core::UI::GLUnderItem* view = _controller ? _controller->view() : nullptr)
        view->applyBrightnessPreset(static_cast<Core::Video::PresetKind>(preset));
    _applyPicture(_presets[static_cast<size_t>(preset)], true);
}

// Applies the values of Default but leaves the selected preset as it is. With Custom selected, the
// custom picture therefore becomes the default one, in memory and in the store.
void SettingsController::resetVideoSettings()
{
    _applyPicture(_presets[Core::Video::Default], true);
}

// The platform is asked for audio access before the input is unmuted. The audio must be switched
// before _sendMicState() runs, because the state sent is read back from it and not taken from the
// argument.
void SettingsController::setMicMuted(bool muted)
{
    Platform::IPlatform* platform = _controller ? _controller->platform() : nullptr;
    Core::Audio::AudioRender* audio = _controller ? _controller->audioRender() : nullptr;
    if (!muted && platform)
        platform->audioAllowed();
    if (audio)
        audio->setMicMuted(muted);
    qCInfo(settingsController) << "Mic muted:" << (muted ? "true" : "false")
                               << "input open:" << (audio && audio->hasMic() ? "true" : "false");
    if (VtrlUI::SettingsModel* model = _model())
        model->setMicMuted(muted);
    _settings->saveMicMuted(muted);
    _sendMicState();
    // Unmuting sends the state a second time after the resend interval: if the input opens only
    // after the first send, that one says off and the second says on. Muting cancels a second send
    // still waiting.
    if (muted)
        _micResendTimer->stop();
    else
        _micResendTimer->start();
}

// Reports the microphone as on only when there is an input and it is not muted. Without audio it
// sends off; without a client it sends nothing.
void SettingsController::_sendMicState()
{
    Core::Audio::AudioRender* audio = _controller ? _controller->audioRender() : nullptr;
    Core::Net::Websocket::Client* client = _controller ? _controller->wsClient() : nullptr;
    if (client)
        client->sendEnableMic(audio && audio->hasMic() && !audio->micMuted());
}

void SettingsController::setOutMuted(bool muted)
{
    if (Core::Audio::AudioRender* audio = _controller ? _controller->audioRender() : nullptr)
        audio->setOutMuted(muted);
    if (VtrlUI::SettingsModel* model = _model())
        model->setOutMuted(muted);
    _settings->saveOutMuted(muted);
}

void SettingsController::setUseLongEsc(bool on)
{
    _settings->saveLongEsc(on);
    if (VtrlUI::SettingsModel* model = _model())
        model->setUseLongEsc(on);
    if (Core::Events::Events* events = _controller ? _controller->events() : nullptr)
        events->setLongEscEnabled(on);
}

// Hands the whole option word to the model again. The consent is one of its bits, so it has to be
// published along with it.
void SettingsController::_publishAdvanced()
{
    if (VtrlUI::SettingsModel* model = _model())
        model->setAdvancedSettings(static_cast<int>(_settings->loadAdvancedSettings()));
    _publishConsent();
}

void SettingsController::_publishConsent()
{
    // The record is written through the store's own setter, not through setConsentGiven() of this
    // class, which would come back here by way of _setAdvancedBit().
    const bool given = consentGiven();
    // The consent record of the store is kept for what reads it; the bit decides.
    if (_settings->consentGiven() != given)
        _settings->setConsentGiven(given);
    if (VtrlUI::UIModel* ui = _controller ? _controller->uiModel() : nullptr)
        ui->setConsentGiven(given);
}

// Sets a bit to a given state without the side effects of toggleAdvancedSetting(), which lets a
// failed toggle be undone without starting it again.
void SettingsController::_setAdvancedBit(int bit, bool on)
{
    _settings->setAdvancedSett(static_cast<Global::Settings::Advanced>(bit), on);
    _publishAdvanced();
}

// The view gets the state read back from the store after the toggle, so the two cannot drift
// apart. The cursor lock below does the same with the platform.
void SettingsController::toggleAspectRatio()
{
    _settings->toggleAdvancedSetting(Global::Settings::Advanced_AspectRatio);
    _publishAdvanced();
    if (Core::UI::GLUnderItem* view = _controller ? _controller->view() : nullptr)
        view->setAspectRatio(_settings->advancedSetting(Global::Settings::Advanced_AspectRatio));
}

void SettingsController::toggleLockCursor()
{
    _settings->toggleAdvancedSetting(Global::Settings::Advanced_LockCursor);
    _publishAdvanced();
    if (Platform::IPlatform* platform = _controller ? _controller->platform() : nullptr)
        platform->setLockCursor(_settings->advancedSetting(Global::Settings::Advanced_LockCursor));
}

// Flips one option and carries out what hangs on it: the tray icon or the region. The aspect ratio
// and the cursor lock have toggles of their own, since this one would not pass them on to the view
// or the platform.
void SettingsController::toggleAdvancedSetting(int bit)
{
    if (bit < 0 || bit > 31)
        return;
    const unsigned mask = _settings->toggleAdvancedSetting(bit);
    _publishAdvanced();
    // The returned word is the one after the toggle. Flipping bit 1 of word 4 gives 6, and bit 1
    // of 6 is set, so the option is now on.
    const bool on = getAdvancedSetting(mask, static_cast<unsigned>(bit));
    if (bit == Global::Settings::Advanced_ShowTrayIcon) {
        SysTrayController* tray = _controller ? _controller->sysTrayCtrl() : nullptr;
        // The tray is toggled in both directions, but a failure takes the option back only when it
        // was being turned on. No tray controller counts as a failure.
        if (!(tray && tray->toggleTrayState()) && on) {
            qCWarning(settingsController) << "Failed to toggle tray icon state!";
            _setAdvancedBit(bit, false);
        }
    } else if (bit == Global::Settings::Advanced_AllowDistant) {
        _updateRegion(on);
    }
}

// The service may take its time: the request runs on the REST threads, and only a refusal
// comes back, to flip the option back unless the user changed it meanwhile.
void SettingsController::_updateRegion(bool allowDistant)
{
    UserController* user = _controller ? _controller->userCtrl() : nullptr;
    Cloud::RestPool* pool = _controller && _controller->sender() ? &_controller->sender()->pool() : nullptr;
    if (!user || !pool) {
        qCWarning(settingsController) << "Failed to update region!";
        // With nobody to send the request, the option goes back at once, on the calling thread.
        _setAdvancedBit(Global::Settings::Advanced_AllowDistant, !allowDistant);
        return;
    }
    QObject* context = _context.get();
    pool->start([this, user, context, allowDistant] {
        // The user controller takes the opposite of the option, hence the negation. True means the
        // service accepted it, and nothing is left to do.
        if (user->updateRegion(!allowDistant))
            return;
        // The worker leaves the settings alone and queues the rollback to the thread that _context
        // belongs to, where the model can be updated.
        QMetaObject::invokeMethod(
            context,
            [this, allowDistant] {
                qCWarning(settingsController) << "Failed to update region!";
                // If the user turned the option on and then off again before the refusal came, the
                // store says off while allowDistant is still true, so nothing is changed. The
                // rollback sets the bit directly and sends no new request.
                if (advancedSetting(Global::Settings::Advanced_AllowDistant) == allowDistant)
                    _setAdvancedBit(Global::Settings::Advanced_AllowDistant, !allowDistant);
            },
            Qt::QueuedConnection);
    });
}

void SettingsController::setConsentShown(bool shown)
{
    _settings->setConsentShown(shown);
    if (VtrlUI::UIModel* ui = _controller ? _controller->uiModel() : nullptr)
        ui->setConsentShown(shown);
}

// Changes only the option bit; publishing it then brings the store's consent record and the UI
// model in line.
void SettingsController::setConsentGiven(bool given)
{
    _setAdvancedBit(Global::Settings::Advanced_ShareCrashes, given);
}

bool SettingsController::consentShown() const
{
    return _settings->consentShown();
}

// Reads the option bit, not the store's own consent record, which merely follows it.
bool SettingsController::consentGiven() const
{
    return _settings->advancedSetting(Global::Settings::Advanced_ShareCrashes);
}

void SettingsController::saveGameFilters(int filter, int value)
{
    _settings->saveFilterSettings(filter, value);
}

int SettingsController::gameFilters(int filter) const
{
    return _settings->filterSettings(filter);
}

void SettingsController::saveBeforeStart(bool off)
{
    _settings->saveBeforeStart(off);
}

bool SettingsController::beforeStart() const
{
    return _settings->beforeStart();
}

void SettingsController::setChangelogNotified(const QString& key, const QString& version)
{
    _settings->setChangelogNotified(key, version);
}

QString SettingsController::getChangelogNotified(const QString& key) const
{
    return _settings->getChangelogNotified(key);
}

void SettingsController::setLatestAppNotified(const QString& version)
{
    _settings->setLatestAppNotified(version);
}

QString SettingsController::getLatestAppNotified() const
{
    return _settings->getLatestAppNotified();
}

// Only the store is written here and in the two bitrate methods below; the model is left alone,
// and setInitialSettings() loads the values into it.
void SettingsController::saveFpsChecked(bool value)
{
    _settings->saveFpsChecked(value);
}

void SettingsController::saveBitrateChecked(bool value)
{
    _settings->saveBitrateChecked(value);
}

void SettingsController::saveBitrateValue(float value)
{
    _settings->saveBitrateValue(value);
}

// Takes the model from the caller and stores position, size and maximize state as one record.
// Without a model nothing is written, so the stored geometry stays.
void SettingsController::saveWindowSettings(VtrlUI::UIModel* model)
{
    const VtrlUI::SettingsModel* window = model ? model->settingsModel() : nullptr;
    if (!window)
        return;
    Global::Settings::WindowGeometry geometry;
    geometry.windowX = window->windowX();
    geometry.windowY = window->windowY();
    geometry.maximizeX = window->maximizeX();
    geometry.maximizeY = window->maximizeY();
    geometry.maximizeState = window->maximizeState();
    geometry.width = window->windowWidth();
    geometry.height = window->windowHeight();
    _settings->saveWindowSettings(geometry);
}

// Every value is written, changed or not, so each change signal reaches QML.
void SettingsController::loadWindowSettings(VtrlUI::UIModel* model)
{
    VtrlUI::SettingsModel* window = model ? model->settingsModel() : nullptr;
    if (!window)
        return;
    const Global::Settings::WindowGeometry geometry = _settings->loadWindowSettings();
    window->setWindowX(geometry.windowX);
    window->setWindowY(geometry.windowY);
    window->setMaximizeX(geometry.maximizeX);
    window->setMaximizeY(geometry.maximizeY);
    window->setMaximizeState(geometry.maximizeState);
    window->setWindowWidth(geometry.width);
    window->setWindowHeight(geometry.height);
}

bool SettingsController::longEscEnabled() const
{
    return _settings->longEscEnabled();
}

bool SettingsController::advancedSetting(Global::Settings::Advanced option) const
{
    return _settings->advancedSetting(option);
}

// The range is checked before the shift, since shifting a 32-bit word by 32 or more is undefined.
// For word 5, bit 2 gives true, bit 1 false, and bit 32 false without a shift.
bool SettingsController::getAdvancedSetting(unsigned word, unsigned bit)
{
    return bit < 32 && ((word >> bit) & 1u) != 0;
}

Global::Settings::UserInfo SettingsController::loadUser() const
{
    return _settings->loadUser();
}

// The login is the email of the stored user record, which is loaded anew on each call.
QString SettingsController::rememberedUserLogin() const
{
    return _settings->loadUser().email;
}

} // namespace Controllers
