/*
 * Loads a tutorial's steps from a JSON resource in the user's language and hands the raw text to a
 * QML overlay through calls by name. getScenarioContent() fills _content and _steps, which
 * _present() saves as progress and shows, so it must succeed first. checkState() shows a tutorial
 * only while steps are unseen; showTutorial() and setScenarioFile() ignore past progress. init()
 * supplies the overlay, and calls made without one are logged and dropped.
 */
#include "controllers/Tutor.h"

#include "base/Conf.h"
#include "base/Settings.h"
#include "controllers/IController.h"
#include "controllers/ModalsController.h"
#include "platform/IPlatform.h"
#include "platform/LaunchOptions.h"
#include "view/UIModel.h"
#include "view/User.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QQuickItem>

Q_LOGGING_CATEGORY(tutorLog, "Tutor")

namespace Core::UI {

namespace {

QString scenarioPath(const QString& scenario, const QString& language)
{
    return QStringLiteral(":/tutorials/") + scenario + QLatin1Char('_') + language + QStringLiteral(".json");
}

} // namespace

Tutor::Tutor(Global::Conf* conf, Global::IController* controller, QObject* parent)
    : QObject(parent),
      _conf(conf),
      _controller(controller)
{
}

void Tutor::init(QQuickItem* item)
{
    _item = item;
}

QQuickItem* Tutor::item() const
{
    return _item.data();
}

QString Tutor::progressKey(const QString& email)
{
    // Progress is stored under this 64-digit hex digest instead of the address itself. The same
    // email in different letter case gives another key.
    return QString::fromLatin1(QCryptographicHash::hash(email.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString Tutor::_email() const
{
    VtrlUI::UIModel* model = _controller ? _controller->uiModel() : nullptr;
    return model ? model->user()->userEmail() : QString();
}

int Tutor::progress(const QString& scenario) const
{
    Global::Settings* settings = _controller ? _controller->settings() : nullptr;
    // Without settings nothing counts as seen, so checkState() starts at step 0.
    return settings ? settings->tutorialState(scenario, progressKey(_email())) : 0;
}

bool Tutor::getScenarioContent(const QString& scenario)
{
    Platform::IPlatform* platform = _controller ? _controller->platform() : nullptr;
    const Core::Video::FFMPEG::LaunchOptions* options = platform ? platform->getOptions() : nullptr;
    if (options && options->forcedUpdate)
        return false;
    // Language and territory first: the short BCP 47 name leaves out a default territory,
    // which would give Brazilian users the file of Portugal.
    const QLocale locale = _conf ? _conf->currLocale() : QLocale(QLocale::English);
    const QString full = locale.name().replace(QLatin1Char('_'), QLatin1Char('-'));
    // Three names are tried in turn: for a Brazilian locale the endings are _pt-BR.json, _pt.json
    // and at last _en.json.
    QFile file(scenarioPath(scenario, full));
    if (!file.open(QIODevice::ReadOnly))
        file.setFileName(scenarioPath(scenario, full.section(QLatin1Char('-'), 0, 0)));
    // isOpen() is true when the first name worked; the second open is then skipped.
    if (!file.isOpen() && !file.open(QIODevice::ReadOnly)) {
        qCWarning(tutorLog) << "Failed to open tutorial file: " << scenarioPath(scenario, full);
        file.setFileName(scenarioPath(scenario, QStringLiteral("en")));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(tutorLog) << "Failed to open en_US tutorial file: " << file.fileName();
            return false;
        }
    }
    const QByteArray content = file.readAll();
    // The steps are what the overlay will show: the parsed list, not a count of words in it.
    const QJsonDocument steps = QJsonDocument::fromJson(content);
    if (!steps.isArray()) {
        qCWarning(tutorLog) << "The tutorial file is not a list of steps: " << file.fileName();
        return false;
    }
    // Both fields change together and only after the parse, so a failed load leaves the previous
    // scenario in place.
    _content = content;
    _steps = steps.array().size();
    return true;
}

void Tutor::checkState(const QString& scenario)
{
    if (!getScenarioContent(scenario))
        return;
    // Read before _present(), which overwrites the stored count with _steps. With 5 steps and 3
    // seen, the overlay starts at position 3 and 5 is saved, so the next check returns below; if
    // the file grew to 7 steps, it would start at 5.
    const int seen = progress(scenario);
    if (seen >= _steps)
        return;
    if (Global::ModalsController* modals = _controller ? _controller->modalsCtrl() : nullptr)
        modals->showDialog(Global::ModalsController::TutorialDialog);
    _present(scenario);
    setScenarioPosition(seen);
}

bool Tutor::showTutorial(const QString& scenario)
{
    if (!getScenarioContent(scenario))
        return false;
    if (Global::ModalsController* modals = _controller ? _controller->modalsCtrl() : nullptr)
        modals->showDialog(Global::ModalsController::TutorialDialog);
    _present(scenario);
    return true;
}

void Tutor::setScenarioFile(const QString& scenario)
{
    if (getScenarioContent(scenario))
        _present(scenario);
}

// Progress counts what was shown, not what was finished.
void Tutor::_present(const QString& scenario)
{
    if (Global::Settings* settings = _controller ? _controller->settings() : nullptr)
        settings->saveTutorialState(scenario, progressKey(_email()), _steps);
    setScenario(QString::fromUtf8(_content.constData()));
}

void Tutor::setScenarioPosition(int position)
{
    _invoke("setScenarioPosition", position);
}

void Tutor::highlightItem(const QString& objname)
{
    _invoke("highlightItem", objname);
}

void Tutor::setScenario(const QString& content)
{
    _invoke("setScenario", content);
}

void Tutor::setScenario(const std::string& content)
{
    setScenario(QString::fromStdString(content));
}

void Tutor::_invoke(const char* function, const QVariant& value)
{
    if (!_item) {
        qCWarning(tutorLog) << "No tutorial overlay for" << function;
        return;
    }
    // QML functions take untyped parameters as QVariant, so the argument must have that type for
    // the lookup by name to match.
    QMetaObject::invokeMethod(_item, function, Q_ARG(QVariant, value));
}

} // namespace Core::UI
