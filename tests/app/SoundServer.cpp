/*
 * Runs a pulseaudio daemon as a child process and captures what its null sink plays through the
 * command-line tools pactl and parec. The constructor blocks until the daemon answers or the waits
 * run out and keeps the outcome in _up, so check ok() before using server() or record(). One
 * socket path under _dir ties daemon, probe and recorder together.
 */
#include "SoundServer.h"

#include "common/TestMain.h"
#include "common/Wait.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <cstring>

using TestEnv::waitUntil;

SoundServer::SoundServer(const QString& name)
    : _dir(QDir(TestEnv::home()).filePath(name))
{
    // Leftovers of an earlier run under the same name, a stale socket among them, must be gone
    // before the daemon binds.
    QDir(_dir).removeRecursively();
    QDir().mkpath(_dir + QStringLiteral("/runtime"));
    QFile::setPermissions(_dir + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), _dir + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("HOME"), _dir);
    _daemon.setProcessEnvironment(env);
    _daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    _daemon.start(QStringLiteral("pulseaudio"),
                  {QStringLiteral("--daemonize=no"), QStringLiteral("--use-pid-file=no"), QStringLiteral("-n"),
                   QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--log-target=stderr"),
                   QStringLiteral("--log-level=error"), QStringLiteral("-L"),
                   "module-native-protocol-unix socket=" + _socket(), QStringLiteral("-L"),
                   QStringLiteral("module-null-sink sink_name=road_sink"), QStringLiteral("-L"),
                   QStringLiteral("module-null-source source_name=road_mic")});
    // A started process may not be listening yet, so pactl is retried until the socket answers.
    _up = _daemon.waitForStarted(5000) &&
          waitUntil(
              [&] {
                  QProcess info;
                  info.start(QStringLiteral("pactl"), {QStringLiteral("--server=") + server(), QStringLiteral("info")});
                  return info.waitForFinished(3000) && info.exitCode() == 0;
              },
              10000);
}

SoundServer::~SoundServer()
{
    // The wait lets the process end before QProcess is destroyed.
    _daemon.kill();
    _daemon.waitForFinished(5000);
}

QString SoundServer::server() const
{
    return QStringLiteral("unix:") + _socket();
}

QString SoundServer::_socket() const
{
    return _dir + QStringLiteral("/native");
}

std::vector<qint16> SoundServer::record(int ms)
{
    QProcess parec;
    parec.start(QStringLiteral("parec"),
                {QStringLiteral("--server=") + server(), QStringLiteral("--device=road_sink.monitor"),
                 QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--rate=48000"),
                 QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
    if (!parec.waitForStarted(5000))
        return {};
    QByteArray data;
    waitUntil(
        [&] {
            parec.waitForReadyRead(5);
            data += parec.readAllStandardOutput();
            // 48 samples a millisecond at 2 bytes each: 100 ms needs 9600 bytes. On timeout the
            // shorter recording is returned, and a last read past the target is kept whole.
            return data.size() >= 48 * 2 * ms;
        },
        ms + 10000);
    parec.kill();
    parec.waitForFinished(3000);
    // Halving drops an odd trailing byte: 9601 bytes give 4800 samples.
    std::vector<qint16> samples(static_cast<std::size_t>(data.size() / 2));
    std::memcpy(samples.data(), data.constData(), samples.size() * 2);
    return samples;
}
