#pragma once

#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace AudioTest {

// Null sinks and sources of the run's PulseAudio that one test plugs in and out, named
// after the process so that nothing else has them; whatever is still loaded goes with the
// object.
class PulseDevices
{
public:
    PulseDevices();
    ~PulseDevices();

    static bool serverAnswers();

    // Returns the module index; the device's name in the engine's lists is the description.
    int addSink(const QString& description, int rate, int channels);
    int addSource(const QString& description, int rate, int channels);
    void remove(int module);
    QString unique(const QString& base) const { return base + QLatin1Char('-') + _tag; }
    // The sound server's name of the sink added with that description.
    static QString sinkName(const QString& description)
    {
        return QString(description).replace(QLatin1Char('-'), QLatin1Char('_'));
    }

    // The sink (by description) and the sample format of this process's playback stream, and
    // the source of its recording stream; empty when there is none.
    QString playbackDevice() const;
    QString playbackFormat() const;
    int playbackStreamIndex() const;
    // What the sound server holds of this process's playback stream and its sink, in µs.
    double playbackLatencyUs() const;
    QString recordingDevice() const;
    int recordingStreamIndex() const;
    QString defaultSinkDescription() const;

private:
    static QByteArray pactl(const QStringList& arguments);
    static QJsonArray list(const QString& what);
    QJsonObject _ours(const QString& what) const;
    static QString _descriptionOf(const QString& what, const QString& key, const QJsonValue& value);

    QString _tag;
    std::vector<int> _modules;
};

} // namespace AudioTest
