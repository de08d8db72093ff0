/*
 * Drives the sound server by running pactl: it loads and unloads null devices and reads the
 * server's JSON lists to find what this process plays and records. A stream is found by process
 * id, and the device index it carries is then looked up in a second list to get a description.
 * Nothing from the server is cached except the indices of loaded modules, so each query shows the
 * state at that moment and blocks the caller while pactl runs.
 */
#include "PulseDevices.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <algorithm>
#include <atomic>

namespace AudioTest {

namespace {

// Shared by all objects of the process, so that two of them never get the same tag; process 4242
// gives 4242-1, then 4242-2.
std::atomic<int> sCount{0};

} // namespace

PulseDevices::PulseDevices()
    : _tag(QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(++sCount))
{
}

PulseDevices::~PulseDevices()
{
    // Modules already taken out by remove() are no longer listed, so they are not unloaded twice.
    for (int module : _modules)
        pactl({QStringLiteral("unload-module"), QString::number(module)});
}

bool PulseDevices::serverAnswers()
{
    QProcess process;
    process.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    // Also false when pactl cannot be started, because the wait then fails.
    return process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QByteArray PulseDevices::pactl(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    // The outcome of the wait is not reported: on failure callers get whatever was printed,
    // possibly nothing. Trimming drops the final newline, which would otherwise spoil the name
    // comparison in defaultSinkDescription().
    process.waitForFinished(10000);
    return process.readAllStandardOutput().trimmed();
}

int PulseDevices::addSink(const QString& description, int rate, int channels)
{
    // On success load-module prints the index of the new module, the handle that unload-module
    // takes later.
    const int module = pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                              QStringLiteral("sink_name=") + sinkName(description), QStringLiteral("rate=%1").arg(rate),
                              QStringLiteral("channels=%1").arg(channels),
                              QStringLiteral("sink_properties=device.description=") + description})
                           .toInt();
    _modules.push_back(module);
    return module;
}

int PulseDevices::addSource(const QString& description, int rate, int channels)
{
    // The suffix keeps the name apart from that of a sink with the same description: a-b becomes
    // a_b_mic here and a_b there.
    const QString name = QString(description).replace(QLatin1Char('-'), QLatin1Char('_')) + QStringLiteral("_mic");
    const int module =
        pactl({QStringLiteral("load-module"), QStringLiteral("module-null-source"),
               QStringLiteral("source_name=") + name, QStringLiteral("rate=%1").arg(rate),
               QStringLiteral("channels=%1").arg(channels), QStringLiteral("description=") + description})
            .toInt();
    _modules.push_back(module);
    return module;
}

void PulseDevices::remove(int module)
{
    pactl({QStringLiteral("unload-module"), QString::number(module)});
    _modules.erase(std::remove(_modules.begin(), _modules.end(), module), _modules.end());
}

QJsonArray PulseDevices::list(const QString& what)
{
    // Output that is not valid JSON gives an empty array, so searches over it find nothing.
    return QJsonDocument::fromJson(pactl({QStringLiteral("-f"), QStringLiteral("json"), QStringLiteral("list"), what}))
        .array();
}

// The first stream whose process id matches, or an empty object. The server gives this property as
// text, so the id is compared as a string.
QJsonObject PulseDevices::_ours(const QString& what) const
{
    const QString pid = QString::number(QCoreApplication::applicationPid());
    for (const QJsonValue& stream : list(what)) {
        const QJsonObject object = stream.toObject();
        if (object.value(QStringLiteral("properties")).toObject().value(QStringLiteral("application.process.id")) ==
            pid)
            return object;
    }
    return {};
}

// The comparison respects JSON types: an index has to be passed as a number and a name as text.
// Without a match the result is empty.
QString PulseDevices::_descriptionOf(const QString& what, const QString& key, const QJsonValue& value)
{
    for (const QJsonValue& device : list(what)) {
        const QJsonObject object = device.toObject();
        if (object.value(key) == value)
            return object.value(QStringLiteral("description")).toString();
    }
    return {};
}

QString PulseDevices::playbackDevice() const
{
    const QJsonObject stream = _ours(QStringLiteral("sink-inputs"));
    // The stream and its sink come from two separate listings; if the sink goes away in between,
    // the result is empty, as it is without a stream.
    return stream.isEmpty()
               ? QString()
               : _descriptionOf(QStringLiteral("sinks"), QStringLiteral("index"), stream.value(QStringLiteral("sink")));
}

QString PulseDevices::playbackFormat() const
{
    return _ours(QStringLiteral("sink-inputs")).value(QStringLiteral("sample_specification")).toString();
}

int PulseDevices::playbackStreamIndex() const
{
    // -1 stands for no stream, since 0 could be a real index.
    return _ours(QStringLiteral("sink-inputs")).value(QStringLiteral("index")).toInt(-1);
}

double PulseDevices::playbackLatencyUs() const
{
    const QJsonObject stream = _ours(QStringLiteral("sink-inputs"));
    // The stream's own buffer plus the delay of the sink behind it: 20000 and 15000 give 35000.
    // Missing fields count as 0, so without a stream the result is 0.
    return stream.value(QStringLiteral("buffer_latency_usec")).toDouble() +
           stream.value(QStringLiteral("sink_latency_usec")).toDouble();
}

QString PulseDevices::recordingDevice() const
{
    const QJsonObject stream = _ours(QStringLiteral("source-outputs"));
    return stream.isEmpty() ? QString()
                            : _descriptionOf(QStringLiteral("sources"), QStringLiteral("index"),
                                             stream.value(QStringLiteral("source")));
}

int PulseDevices::recordingStreamIndex() const
{
    return _ours(QStringLiteral("source-outputs")).value(QStringLiteral("index")).toInt(-1);
}

QString PulseDevices::defaultSinkDescription() const
{
    // pactl prints the internal name here, so the description takes a lookup by name instead of by
    // index.
    const QString name = QString::fromUtf8(pactl({QStringLiteral("get-default-sink")}));
    return _descriptionOf(QStringLiteral("sinks"), QStringLiteral("name"), name);
}

} // namespace AudioTest
