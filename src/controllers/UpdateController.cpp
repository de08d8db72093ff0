#include "controllers/UpdateController.h"

#include "base/CrossThread.h"
#include "base/Settings.h"
#include "controllers/IController.h"
#include "controllers/MacosUpdater.h"
#include "controllers/ModalsController.h"
#include "platform/IPlatform.h"
#include "view/UpdaterModel.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QStringList>
#include <QTimer>
#include <QtConcurrent>

Q_LOGGING_CATEGORY(updateController, "Update Controller")

namespace Controllers {

namespace {

PlatformUpdater* makeUpdater(Global::IController* controller)
{
    Global::Settings* settings = controller ? controller->settings() : nullptr;
    Platform::IPlatform* platform = controller ? controller->platform() : nullptr;
    UpdaterConfig config;
    if (settings) {
        config.repository = settings->updateRepository();
        config.publicKey = settings->updatePublicKey();
        config.extraCaPem = settings->extraCaCertificates();
    }
    if (platform)
        config.customPath = platform->getCustomUpdatePath();

    // The platform read the executable's path at start, before anything could move it.
    const QString program =
        platform && !platform->appPath().isEmpty() ? platform->appPath() : QCoreApplication::applicationFilePath();
    InstallTarget target;
    target.installDir = QFileInfo(program).absolutePath();
    target.executableName = QFileInfo(program).fileName();
    if (platform)
        target.relaunch = [platform] { return platform->restartApp(); };
    return new MacosUpdater(config, target);
}

} // namespace

UpdateController::UpdateController(Global::IController* controller, QObject* parent)
    : UpdateController(controller, makeUpdater(controller), parent)
{
}

UpdateController::UpdateController(Global::IController* controller, PlatformUpdater* updater, QObject* parent)
    : QObject(parent),
      _controller(controller),
      _updater(updater)
{
    _updater->setParent(this);
    _wire();
    // The application's end waits for Qt's pool, where the update task runs, before this
    // object goes: the download ends as the quit begins.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { _updater->abort(); });
    // What a killed update left: nobody else's to use, and too large to leave lying about.
    _cleanup = QtConcurrent::run([updater = _updater] { updater->removeStaleWorkFolders(); });
}

UpdateController::~UpdateController()
{
    // Before any wait, also where no quit came first: a download ends within a second or
    // so, and an installation not yet begun is left alone.
    _updater->abort();
    waitForUpdate();
    _cleanup.waitForFinished();
}

void UpdateController::_wire()
{
    // Reports come from the update task's thread: queued to this one.
    connect(_updater, &PlatformUpdater::progressUpdated, this, [this](int percent) { setProgress(percent); });
    connect(
        this, &UpdateController::updateFinished, this,
        [] {
            qCInfo(updateController) << "Update process finished signal received.";
            if (QCoreApplication* app = QCoreApplication::instance())
                CrossThread::post(app, [] { QCoreApplication::exit(0); });
        },
        Qt::DirectConnection);
}

template <typename Work>
void UpdateController::_postHere(Work&& work)
{
    // Only the update task posts here, and the destructor waits for it: this object is
    // there when the work is queued, and Qt drops what is still queued when it goes.
    CrossThread::post(this, std::forward<Work>(work));
}

void UpdateController::setChangelogSource(ChangelogSource source, int timeoutMs)
{
    _changelogSource = std::move(source);
    _changelogTimeoutMs = timeoutMs;
}

void UpdateController::checkUpdates(bool automatic)
{
    if (tryCustomPathBypass(true))
        return;
    Platform::IPlatform* platform = _controller ? _controller->platform() : nullptr;
    if (!platform)
        return;
    // The feed may take seconds to answer: never on the GUI thread. A result that comes
    // after this controller is gone reaches nobody: the watcher went with it.
    auto* watcher = new QFutureWatcher<int>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, automatic] {
        _applyCheck(watcher->result(), automatic);
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run([platform] { return platform->checkUpdates(false); }));
}

void UpdateController::_applyCheck(int result, bool automatic)
{
    prepareChangelog(true);
    const bool offered = result >= 1;
    if (_model) {
        _model->setHaveUpdate(offered);
        _model->setForceUpdate(result == 2);
    }
    if (offered || !automatic) {
        if (Global::ModalsController* modals = _controller ? _controller->modalsCtrl() : nullptr)
            modals->showDialog(Global::ModalsController::UpdateDialog);
    }
    emit checkApplied();
}

bool UpdateController::tryCustomPathBypass(bool withChangelog)
{
    if (_updater->getCustomPath().isEmpty())
        return false;
    if (withChangelog)
        prepareChangelog(true);
    Platform::IPlatform* platform = _controller ? _controller->platform() : nullptr;
    const bool offered = platform && platform->getOptions()->updateAvailable;
    if (_model) {
        _model->setHaveUpdate(offered);
        _model->setForceUpdate(false);
    }
    if (offered) {
        if (Global::ModalsController* modals = _controller ? _controller->modalsCtrl() : nullptr)
            modals->showDialog(Global::ModalsController::UpdateDialog);
    }
    return true;
}

void UpdateController::showNeedUpdate(bool visible, bool force)
{
    if (_model)
        _model->setForceUpdate(force);
    if (!visible)
        return;
    if (Global::ModalsController* modals = _controller ? _controller->modalsCtrl() : nullptr)
        modals->showDialog(Global::ModalsController::UpdateDialog);
}

void UpdateController::prepareChangelog(bool stable)
{
    const unsigned request = ++_changelogRequest;
    if (!_changelogSource) {
        qCWarning(updateController) << "Failed to prepare changelog for update dialog.";
        emit changelogPrepared();
        return;
    }
    // A late answer finds another request number (or none) and is dropped.
    QTimer::singleShot(_changelogTimeoutMs, this, [this, request] { _applyChangelog(request, QString()); });
    auto* watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, request] {
        _applyChangelog(request, watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run([source = _changelogSource, stable] { return source(stable); }));
}

void UpdateController::_applyChangelog(unsigned request, const QString& text)
{
    if (request != _changelogRequest)
        return;
    ++_changelogRequest;
    if (text.isEmpty()) {
        qCWarning(updateController) << "Failed to prepare changelog for update dialog.";
    } else {
        qCDebug(updateController) << "Changelog prepared for update dialog.";
        const QString block = QString(text).remove(QLatin1Char('\r')).split(QStringLiteral("\n\n")).first();
        QStringList lines = block.split(QLatin1Char('\n'));
        const QString title = lines.takeFirst();
        const QString body = lines.join(QLatin1Char('\n'));
        if (_model) {
            _model->setChangelogTitle(title);
            _model->setChangelogBody(body);
        }
        qCDebug(updateController).noquote() << "\t \tTitle: " + title;
        qCDebug(updateController).noquote() << "\t\t\tbody: " + body;
    }
    emit changelogPrepared();
}

bool UpdateController::startUpdater(bool latest)
{
    if (_task.isRunning()) {
        qCInfo(updateController) << "An update is already running";
        return false;
    }
    _updater->resetProgress();
    if (_model) {
        _model->setErrorCode(0);
        _model->setDownloading(true);
    }
    qCDebug(updateController).noquote() << "Starting updater, current version: "
                                        << "stable"
                                        << ", downloading version: " << (latest ? "latest" : "stable");
    _task = QtConcurrent::run([this, latest] { _runUpdate(latest); });
    return true;
}

void UpdateController::_runUpdate(bool latest)
{
    // The new work folder is not to be taken for a stale one.
    _cleanup.waitForFinished();
    if (!_updater->preInstallCheck()) {
        reportUpdateError(_updater->installError());
        return;
    }
    if (!_updater->downloadUpdate(latest)) {
        qCWarning(updateController) << "Update download failed.";
        _postHere([this] {
            if (_model)
                _model->setUpdateProgress(-1);
        });
        return;
    }
    _updater->createUpdateEnvironment();
    if (_updater->processUpdater())
        emit updateFinished();
    else
        reportUpdateError(_updater->installError());
}

void UpdateController::reportUpdateError(int code)
{
    _postHere([this, code] {
        if (!_model)
            return;
        _model->setErrorCode(code);
        _model->setUpdateProgress(-1);
    });
}

void UpdateController::setProgress(double percent)
{
    if (_model)
        _model->setUpdateProgress(float(percent));
}

void UpdateController::waitForUpdate()
{
    _task.waitForFinished();
}

} // namespace Controllers
