/*
 * Turns the command line into launch options, sets up logging and libcurl, and passes the service
 * settings on to the update feed and the crash reporter. The order of calls matters: probeOpenGL
 * stores the arguments that restartApp later hands to the new process, init composes the log path
 * that startSentry passes along, and setServiceSettings has to come before appInit and
 * startSentry, which read the stored copy. Several hooks are empty or just return false as
 * defaults.
 */
#include "platform/Common.h"

#include "base/AppInfo.h"
#include "platform/CrashReporter.h"
#include "platform/IUiModel.h"
#include "platform/Logging.h"
#include "platform/UpdateFeed.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <curl/curl.h>

namespace Platform {

Common::Common(QObject* parent)
    : IPlatform(parent)
{
}

void Common::init()
{
    readApplicationPath();
    createLogFilePath();
    qputenv("QT_QUICK_CONTROLS_STYLE_PATH", ":/QtQuick/Controls.2");
    Log::createFileLogger(qStringToNative(_logFilePath));
    // The handler is not installed yet: this line goes to Qt's default output only.
    qInfo() << "Start logging to the" << _logFilePath;
    // libcurl counts its global inits. This one is paired with the cleanup in deinit, while
    // CrashReporter keeps a pair of its own.
    curl_global_init(0);
    qInstallMessageHandler(&vtrlMsgHandler);
}

void Common::setServiceSettings(const ServiceSettings& settings)
{
    _service = settings;
}

void Common::appInit()
{
    if (!_service.extraCaPem.isEmpty())
        UpdateFeed::addTrustedCaPem(_service.extraCaPem);
}

// Only composes the path; no folder is created here.
void Common::createLogFilePath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QString folder =
        base + QDir::separator() + QString::fromStdString(AppInfo::CompanyName()) + QDir::separator();
    _logFilePath = folder + QStringLiteral("vtrl_client.log");
}

void Common::deinit()
{
    // The crash reporter goes first because closing it may still log and wait for a transfer. If a
    // transfer outlasts that wait, the reporter keeps its own libcurl init, so the cleanup below
    // does not tear the library down under it.
    CrashReporter::close();
    Log::dropAll();
    curl_global_cleanup();
}

void Common::endCrashReportSession()
{
    CrashReporter::endSession();
}

void Common::startSentry(bool consent)
{
    CrashReporter::Settings settings;
    settings.dsn = _service.crashReportAddress;
    settings.logFilePath = _logFilePath;
    settings.release = QStringLiteral("com.vantrelium.client@") + QString::fromStdString(AppInfo::AppVersion());
    settings.extraCaPem = _service.extraCaPem;
    CrashReporter::start(consent, settings);
}

QString Common::appPath()
{
    return _applicationPath;
}

bool Common::toggleRawInput()
{
    return false;
}

void Common::closeWindow() const
{
}

bool Common::probeOpenGL(int& argc, char** argv)
{
    // Cleared first, so a second call does not double the list that restartApp relies on.
    _arguments.clear();
    for (int i = 0; i < argc; ++i)
        _arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // By default "-h264" would be read as the four short options h, 2, 6 and 4; this mode takes it
    // as one name.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption software(QStringLiteral("s"));
    // The last argument, the value name, is what makes this option take a value.
    const QCommandLineOption updatePath({QStringLiteral("u"), QStringLiteral("update path")}, QStringLiteral("update"),
                                        QStringLiteral("update"));
    const QCommandLineOption h264(QStringLiteral("h264"));
    const QCommandLineOption h265(QStringLiteral("h265"));
    const QCommandLineOption tray(QStringLiteral("t"));
    parser.addOptions({software, updatePath, h264, h265, tray});
    // parse, not process: unknown words and a missing value must not stop the start.
    parser.parse(_arguments);

    if (parser.isSet(software)) {
        _options.softwareRendering = true;
        qInfo() << "Having -s: Force software rendering";
    }
    if (parser.isSet(updatePath)) {
        _options.updateAvailable = true;
        _customUpdatePath = parser.value(updatePath);
        qInfo().noquote() << "Having custom update path -u: " + _customUpdatePath;
    }
    if (parser.isSet(h264)) {
        _options.forceH264 = true;
        qInfo() << "Having -h264: Force h264 codec";
    }
    if (parser.isSet(h265)) {
        _options.forceH265 = true;
        qInfo() << "Having -h265: Force h265 codec";
    }
    if (parser.isSet(tray)) {
        _options.sysTrayDisabled = true;
        qInfo() << "Having -t: Force sysTrayDisabled";
    }
    // The result is false whatever was parsed; the outcome is in _options and _customUpdatePath.
    return false;
}

void Common::setUserEmail(const std::string& email)
{
    _userEmail = email;
    CrashReporter::setUserEmail(email);
}

void Common::setCursorPosition(int x, int y)
{
    QCursor::setPos(x, y);
}

QString Common::getCustomUpdatePath() const
{
    return _customUpdatePath;
}

IUiModel* Common::uiModel()
{
    return _uiModel;
}

// The model is not owned and may be null. Tablet mode is pushed just once, here, so a later change
// of the option does not reach the model by this path.
void Common::setUIModel(IUiModel* model)
{
    _uiModel = model;
    if (_uiModel)
        _uiModel->setIsTablet(_options.tabletMode);
}

// For example, "app -u feed -t" becomes "app -t -m", and "app -u=feed" becomes "app -m". After a
// removal the index stays put, because the next argument has moved into its place.
QStringList Common::relaunchArguments(QStringList arguments)
{
    for (int i = 0; i < arguments.size();) {
        const QString& argument = arguments.at(i);
        int dashes = 0;
        while (dashes < argument.size() && argument.at(dashes) == QLatin1Char('-'))
            ++dashes;
        const QString word = argument.mid(dashes);
        const bool isUpdatePath = word == QLatin1String("u") || word == QLatin1String("update") ||
                                  word.startsWith(QLatin1String("u=")) || word.startsWith(QLatin1String("update="));
        if (!isUpdatePath) {
            ++i;
            continue;
        }
        // Must be read before removeAt, which invalidates the reference to the argument.
        const bool carriedValue = argument.contains(QLatin1Char('='));
        arguments.removeAt(i);
        // A following word that starts with a dash is an option of its own, as in "-u -t", and is
        // kept.
        if (!carriedValue && i < arguments.size() && !arguments.at(i).startsWith(QLatin1Char('-')))
            arguments.removeAt(i);
    }
    arguments << QStringLiteral("-m");
    return arguments;
}

// If the new process cannot be started, this one keeps running and the caller gets false.
bool Common::restartApp()
{
    QStringList arguments = relaunchArguments(_arguments);
    // The list keeps the program path at its front, which the new process receives as its
    // first argument.
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments))
        return false;
    QCoreApplication::quit();
    return true;
}

void Common::powerOff() const
{
}

// The pointer leads into this object: changes made through it are seen here, and it is valid as
// long as the object lives.
Core::Video::FFMPEG::LaunchOptions* Common::getOptions()
{
    return &_options;
}

void Common::startLocalServer()
{
}

} // namespace Platform
