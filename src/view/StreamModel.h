#pragma once

#include <QObject>

namespace VtrlUI {

// Properties of the running stream for QML. Every setter stores and emits, changed or
// not, as the other property-set models do.
class StreamModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool streamStarted READ streamStarted WRITE setStreamStarted NOTIFY streamStartedChanged)
    Q_PROPERTY(bool streamPageOn READ streamPageOn WRITE setStreamPageOn NOTIFY streamPageOnChanged)
    Q_PROPERTY(int rsFps READ rsFps WRITE setRsFps NOTIFY rsFpsChanged)
    Q_PROPERTY(float rsBitrate READ rsBitrate WRITE setRsBitrate NOTIFY rsBitrateChanged)
    Q_PROPERTY(int bitrate READ bitrate WRITE setBitrate NOTIFY bitrateChanged)
public:
    explicit StreamModel(QObject* parent = nullptr);

    bool streamStarted() const { return _streamStarted; }
    bool streamPageOn() const { return _streamPageOn; }
    int rsFps() const { return _rsFps; }
    float rsBitrate() const { return _rsBitrate; }
    int bitrate() const { return _bitrate; }

    void setStreamStarted(bool value);
    void setStreamPageOn(bool value);
    void setRsFps(int value);
    void setRsBitrate(float value);
    void setBitrate(int value);

signals:
    void streamStartedChanged(bool value);
    void streamPageOnChanged(bool value);
    void rsFpsChanged(int value);
    void rsBitrateChanged(float value);
    void bitrateChanged(int value);

private:
    bool _streamStarted = false;
    bool _streamPageOn = false;
    int _rsFps = 0;
    float _rsBitrate = 0.0f;
    int _bitrate = 0;
};

} // namespace VtrlUI
