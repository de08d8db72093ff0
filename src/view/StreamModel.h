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
    Q_PROPERTY(bool showStats READ showStats WRITE setShowStats NOTIFY showStatsChanged)
    Q_PROPERTY(bool pinCursorOn READ pinCursorOn WRITE setPinCursorOn NOTIFY pinCursorOnChanged)
    Q_PROPERTY(float pinCursorX READ pinCursorX WRITE setPinCursorX NOTIFY pinCursorXChanged)
    Q_PROPERTY(float pinCursorY READ pinCursorY WRITE setPinCursorY NOTIFY pinCursorYChanged)
    Q_PROPERTY(int pinCursorW READ pinCursorW WRITE setPinCursorW NOTIFY pinCursorWChanged)
    Q_PROPERTY(int pinCursorH READ pinCursorH WRITE setPinCursorH NOTIFY pinCursorHChanged)
    Q_PROPERTY(int pinCursorHotX READ pinCursorHotX WRITE setPinCursorHotX NOTIFY pinCursorHotXChanged)
    Q_PROPERTY(int pinCursorHotY READ pinCursorHotY WRITE setPinCursorHotY NOTIFY pinCursorHotYChanged)
    Q_PROPERTY(int pinCursorSeq READ pinCursorSeq WRITE setPinCursorSeq NOTIFY pinCursorSeqChanged)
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

    bool showStats() const { return _showStats; }
    bool pinCursorOn() const { return _pinCursorOn; }
    float pinCursorX() const { return _pinCursorX; }
    float pinCursorY() const { return _pinCursorY; }
    int pinCursorW() const { return _pinCursorW; }
    int pinCursorH() const { return _pinCursorH; }
    int pinCursorHotX() const { return _pinCursorHotX; }
    int pinCursorHotY() const { return _pinCursorHotY; }
    int pinCursorSeq() const { return _pinCursorSeq; }
    void setShowStats(bool value);
    void setPinCursorOn(bool value);
    void setPinCursorX(float value);
    void setPinCursorY(float value);
    void setPinCursorW(int value);
    void setPinCursorH(int value);
    void setPinCursorHotX(int value);
    void setPinCursorHotY(int value);
    void setPinCursorSeq(int value);

signals:
    void streamStartedChanged(bool value);
    void streamPageOnChanged(bool value);
    void rsFpsChanged(int value);
    void rsBitrateChanged(float value);
    void bitrateChanged(int value);

    void showStatsChanged(bool value);
    void pinCursorOnChanged(bool value);
    void pinCursorXChanged(float value);
    void pinCursorYChanged(float value);
    void pinCursorWChanged(int value);
    void pinCursorHChanged(int value);
    void pinCursorHotXChanged(int value);
    void pinCursorHotYChanged(int value);
    void pinCursorSeqChanged(int value);

private:
    bool _streamStarted = false;
    bool _streamPageOn = false;
    int _rsFps = 0;
    float _rsBitrate = 0.0f;
    int _bitrate = 0;
    bool _showStats = false;
    bool _pinCursorOn = false;
    float _pinCursorX = 0.0f;
    float _pinCursorY = 0.0f;
    int _pinCursorW = 0;
    int _pinCursorH = 0;
    int _pinCursorHotX = 0;
    int _pinCursorHotY = 0;
    int _pinCursorSeq = 0;
};

} // namespace VtrlUI
