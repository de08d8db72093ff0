/*
 * Holds the state of a stream as Qt properties that C++ code can write and QML can bind to. A
 * property here is a private field, an inline getter, a setter and a signal with the new value, so
 * a write reaches the bindings through its signal and a read only returns the field. The start
 * progress is the exception in form: state, step and count share one packed number, which static
 * helpers build and take apart. The fields are plain and have no lock, so reads and writes belong
 * on one thread.
 */
#pragma once

#include <QObject>
#include <QString>

namespace VtrlUI {

// Properties of the running stream for QML. Every setter stores and emits, changed or
// not, as the other property-set models do.
class StreamModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(long streamStartProgress READ streamStartProgress WRITE setStreamStartProgress NOTIFY
                   streamStartProgressChanged)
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
    Q_PROPERTY(bool rsWrongPacket READ rsWrongPacket WRITE setRsWrongPacket NOTIFY rsWrongPacketChanged)
    Q_PROPERTY(bool streamParams_Visible READ streamParams_Visible WRITE setStreamParams_Visible NOTIFY
                   streamParams_VisibleChanged)
    Q_PROPERTY(float streamParams_bitrate READ streamParams_bitrate WRITE setStreamParams_bitrate NOTIFY
                   streamParams_bitrateChanged)
    Q_PROPERTY(int streamParams_streamFPS READ streamParams_streamFPS WRITE setStreamParams_streamFPS NOTIFY
                   streamParams_streamFPSChanged)
    Q_PROPERTY(int streamParams_decodeFPS READ streamParams_decodeFPS WRITE setStreamParams_decodeFPS NOTIFY
                   streamParams_decodeFPSChanged)
    Q_PROPERTY(int streamParams_latency READ streamParams_latency WRITE setStreamParams_latency NOTIFY
                   streamParams_latencyChanged)
    Q_PROPERTY(QString hwType READ hwType WRITE setHwType NOTIFY hwTypeChanged)
    Q_PROPERTY(QString hPixFmt READ hPixFmt WRITE setHPixFmt NOTIFY hPixFmtChanged)
    Q_PROPERTY(QString fPixFmt READ fPixFmt WRITE setFPixFmt NOTIFY fPixFmtChanged)
    Q_PROPERTY(float rsRedundancy READ rsRedundancy WRITE setRsRedundancy NOTIFY rsRedundancyChanged)
    Q_PROPERTY(float rsBufAvg READ rsBufAvg WRITE setRsBufAvg NOTIFY rsBufAvgChanged)
    Q_PROPERTY(int realfps READ realfps WRITE setRealfps NOTIFY realfpsChanged)
    Q_PROPERTY(int rstotal READ rstotal WRITE setRstotal NOTIFY rstotalChanged)
    Q_PROPERTY(int rsfailed READ rsfailed WRITE setRsfailed NOTIFY rsfailedChanged)
    Q_PROPERTY(int rsDecFailed READ rsDecFailed WRITE setRsDecFailed NOTIFY rsDecFailedChanged)
    Q_PROPERTY(int rsBuf READ rsBuf WRITE setRsBuf NOTIFY rsBufChanged)
    Q_PROPERTY(int nacBuf READ nacBuf WRITE setNacBuf NOTIFY nacBufChanged)
    Q_PROPERTY(qulonglong ffp READ ffp WRITE setFfp NOTIFY ffpChanged)
    Q_PROPERTY(qulonglong udp READ udp WRITE setUdp NOTIFY udpChanged)
    Q_PROPERTY(int mouseRTT READ mouseRTT WRITE setMouseRTT NOTIFY mouseRTTChanged)
    Q_PROPERTY(
        bool showRightBlackLine READ showRightBlackLine WRITE setShowRightBlackLine NOTIFY showRightBlackLineChanged)
    Q_PROPERTY(bool showBottomBlackLine READ showBottomBlackLine WRITE setShowBottomBlackLine NOTIFY
                   showBottomBlackLineChanged)
    Q_PROPERTY(QString codec READ codec WRITE setCodec NOTIFY codecChanged)
public:
    // The values are written out because they go into the packed progress number: renumbering them
    // changes what QML gets from streamStartProgress. Idle, -1, is 0xFF in the 8 bits kept for the
    // state, so a new state has to stay within 0 to 254 to remain distinct.
    enum StreamStartState { Idle = -1, Pinging = 0, WSConnection = 1, LoadingSaves = 2 };
    Q_ENUM(StreamStartState)

    explicit StreamModel(QObject* parent = nullptr);

    // The start progress in one number: the state in bits 16 to 23, the current step in bits
    // 8 to 15, the step count in bits 0 to 7, each cut to 8 bits; Idle whatever the steps is
    // 0xFFFFFF.
    static long packStartProgress(StreamStartState state, int current, int count);
    // Idle is the special case on the way back: -1 cut to 8 bits is 0xFF, and a plain shift and
    // mask gives 255, which no enumerator has. For an ordinary number, 0x02030A (131850) is state
    // 2, LoadingSaves, at step 3 of 10.
    static StreamStartState startProgressState(long progress);
    // Packing cuts the step to 8 bits, so larger steps wrap: 300 is kept as 300 - 256 = 44. In a
    // packed Idle these bits hold 255, which is not a real step, so look at the state first.
    static int startProgressCurrent(long progress);
    // The count can be 0, as in the number the model starts with, so check it before dividing the
    // current step by it.
    static int startProgressCount(long progress);

    // Since the three parts travel as one number, QML sees them change together in one signal and
    // never pairs a new step with an old count. The packed value takes 24 bits, so it stays
    // positive and fits even where long has 32 bits, as on Windows.
    long streamStartProgress() const { return _streamStartProgress; }
    void setStreamStartProgress(long value);

    // This flag and streamPageOn are independent: neither getter looks at the other, so all four
    // combinations can be read. UIModel forwards both through isStreamStarted and isStreamPageOn,
    // and answers false while it has no StreamModel.
    bool streamStarted() const { return _streamStarted; }
    bool streamPageOn() const { return _streamPageOn; }
    int rsFps() const { return _rsFps; }
    // A float reaches QML as a double that keeps the float's rounding: 0.1f arrives as about
    // 0.1000000015. Round it for display and do not test it for equality with a decimal literal.
    float rsBitrate() const { return _rsBitrate; }
    int bitrate() const { return _bitrate; }

    // As unchanged values are emitted too, a handler that writes the same property back from its
    // own change signal would call itself without end. A listener that does costly work has to
    // compare with the last value itself.
    void setStreamStarted(bool value);
    void setStreamPageOn(bool value);
    void setRsFps(int value);
    void setRsBitrate(float value);
    void setBitrate(int value);

    bool showStats() const { return _showStats; }
    bool pinCursorOn() const { return _pinCursorOn; }
    // Position, size and hot spot are separate properties, so a change of several reaches QML one
    // at a time. A binding over X and Y runs once with the new X and the old Y before it settles.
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
    // The order of the calls shows in QML: a handler connected directly to pinCursorSeqChanged
    // sees the position, size and hot spot that were set before this call, not those set after it.
    void setPinCursorSeq(int value);

    bool rsWrongPacket() const { return _rsWrongPacket; }
    void setRsWrongPacket(bool value);
    bool streamParams_Visible() const { return _streamParams_Visible; }
    void setStreamParams_Visible(bool value);
    // Not the same value as bitrate or rsBitrate: each of the three has its own field and signal,
    // so a binding on one is not woken by the signal of another.
    float streamParams_bitrate() const { return _streamParams_bitrate; }
    void setStreamParams_bitrate(float value);
    int streamParams_streamFPS() const { return _streamParams_streamFPS; }
    void setStreamParams_streamFPS(int value);
    int streamParams_decodeFPS() const { return _streamParams_decodeFPS; }
    void setStreamParams_decodeFPS(int value);
    int streamParams_latency() const { return _streamParams_latency; }
    void setStreamParams_latency(int value);
    // The string getters return by value. QString is implicitly shared, so this costs a reference
    // count and not a copy of the text, and the caller's string stays as it was when the model is
    // given another.
    QString hwType() const { return _hwType; }
    void setHwType(const QString& value);
    QString hPixFmt() const { return _hPixFmt; }
    void setHPixFmt(const QString& value);
    QString fPixFmt() const { return _fPixFmt; }
    void setFPixFmt(const QString& value);
    float rsRedundancy() const { return _rsRedundancy; }
    void setRsRedundancy(float value);
    float rsBufAvg() const { return _rsBufAvg; }
    void setRsBufAvg(float value);
    int realfps() const { return _realfps; }
    void setRealfps(int value);
    int rstotal() const { return _rstotal; }
    void setRstotal(int value);
    int rsfailed() const { return _rsfailed; }
    void setRsfailed(int value);
    int rsDecFailed() const { return _rsDecFailed; }
    void setRsDecFailed(int value);
    int rsBuf() const { return _rsBuf; }
    void setRsBuf(int value);
    int nacBuf() const { return _nacBuf; }
    void setNacBuf(int value);
    // Unsigned 64 bits in C++, but a QML script holds it as a double, which is exact only up to
    // 2^53 (9007199254740992). Above that, neighbouring values can become one.
    qulonglong ffp() const { return _ffp; }
    void setFfp(qulonglong value);
    qulonglong udp() const { return _udp; }
    void setUdp(qulonglong value);
    int mouseRTT() const { return _mouseRTT; }
    void setMouseRTT(int value);
    bool showRightBlackLine() const { return _showRightBlackLine; }
    void setShowRightBlackLine(bool value);
    bool showBottomBlackLine() const { return _showBottomBlackLine; }
    void setShowBottomBlackLine(bool value);
    QString codec() const { return _codec; }
    void setCodec(const QString& value);

signals:
    // The NOTIFY clauses refer to these signals by name, so rename both together or the bindings
    // are no longer told of a change. The argument is the new value, which saves a C++ slot the
    // call to the getter.
    void rsWrongPacketChanged(bool value);
    void streamParams_VisibleChanged(bool value);
    void streamParams_bitrateChanged(float value);
    void streamParams_streamFPSChanged(int value);
    void streamParams_decodeFPSChanged(int value);
    void streamParams_latencyChanged(int value);
    void hwTypeChanged(const QString& value);
    void hPixFmtChanged(const QString& value);
    void fPixFmtChanged(const QString& value);
    void rsRedundancyChanged(float value);
    void rsBufAvgChanged(float value);
    void realfpsChanged(int value);
    void rstotalChanged(int value);
    void rsfailedChanged(int value);
    void rsDecFailedChanged(int value);
    void rsBufChanged(int value);
    void nacBufChanged(int value);
    void ffpChanged(qulonglong value);
    void udpChanged(qulonglong value);
    void mouseRTTChanged(int value);
    void showRightBlackLineChanged(bool value);
    void showBottomBlackLineChanged(bool value);
    void codecChanged(const QString& value);
    void streamStartProgressChanged(long value);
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
    bool _rsWrongPacket = false;
    bool _streamParams_Visible = false;
    float _streamParams_bitrate = 0.0f;
    int _streamParams_streamFPS = 0;
    int _streamParams_decodeFPS = 0;
    int _streamParams_latency = 0;
    // These three strings are null until first set. QML sees an empty string then, so a label
    // built from them has to allow for it.
    QString _hwType;
    QString _hPixFmt;
    QString _fPixFmt;
    float _rsRedundancy = 0.0f;
    float _rsBufAvg = 0.0f;
    int _realfps = 0;
    int _rstotal = 0;
    int _rsfailed = 0;
    int _rsDecFailed = 0;
    int _rsBuf = 0;
    int _nacBuf = 0;
    qulonglong _ffp = 0;
    qulonglong _udp = 0;
    int _mouseRTT = 0;
    bool _showRightBlackLine = false;
    bool _showBottomBlackLine = false;
    // The one string with text before its first set: an early reader of codec gets h264, not an
    // empty string. QStringLiteral lays the text out at compile time, so a new model allocates
    // nothing for it.
    QString _codec = QStringLiteral("h264");
    // By the packing rule 0 is Pinging at step 0 of 0, not Idle, which is 0xFFFFFF. Code that
    // wants Idle to be read before the first start has to set it.
    long _streamStartProgress = 0;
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
