#pragma once

#include <QProcess>
#include <QString>

#include <vector>

// A PulseAudio server of the test's own with one null sink and one null source, so that no
// other program's sound is taken for the client's.
class SoundServer
{
public:
    // Its files in a folder of that name in this process's home.
    explicit SoundServer(const QString& name);
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    bool ok() const { return _up; }
    // The value for the client's "PULSE_SERVER".
    QString server() const;
    // What the sink played for that long, mono signed 16-bit at 48 kHz, from its monitor.
    std::vector<qint16> record(int ms);

private:
    QString _socket() const;

    QString _dir;
    QProcess _daemon;
    bool _up = false;
};
