#pragma once

#include "common/TiedProcess.h"

#include <QString>

#include <vector>

namespace TestEnv {

// A PulseAudio server of the test's own, set up as the run's: the null sink "vtrl_null" and
// the null source "vtrl_mic" as its defaults, with a silent stream that keeps the sink
// running, so that no other program's sound or device change is taken for the test's.
class SoundServer
{
public:
    // Its files in a folder of that name in this process's home.
    explicit SoundServer(const QString& name);
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    bool ok() const { return _up; }
    // The value for "PULSE_SERVER".
    QString server() const;
    // What the sink played for that long, mono signed 16-bit at 48 kHz, from its monitor.
    std::vector<qint16> record(int ms);

private:
    QString _socket() const;
    bool _pactl(const QStringList& arguments) const;

    QString _dir;
    TiedProcess _daemon;
    TiedProcess _keeper;
    bool _up = false;
};

} // namespace TestEnv
