/*
 * Stores the stream's state and statistics for the user interface and packs the start progress
 * into a single number. Each setter writes its field and then emits the new value, without
 * comparing or checking it, so an equal value is signalled too. packStartProgress joins state,
 * step and step count so that they change with one signal, and the three startProgress functions
 * take them apart again. Everything else is a separate value with a separate signal.
 */
#include "view/StreamModel.h"

namespace VtrlUI {

StreamModel::StreamModel(QObject* parent)
    : QObject(parent)
{
}

// Puts the state in bits 16 to 23, the current step in bits 8 to 15 and the count in the lowest 8.
// State 2 at step 3 of 5 gives 0x020305, or 131845.
long StreamModel::packStartProgress(StreamStartState state, int current, int count)
{
    // Idle has one fixed code, whatever step and count are passed, so those two are lost.
    if (state == Idle)
        return 0xFFFFFF;
    // The masks keep a large number out of its neighbour's bits, at the price of wrapping: a count
    // of 300 is stored as 44. Steps and counts must stay within 0 to 255.
    return (long(state & 0xFF) << 16) | (long(current & 0xFF) << 8) | long(count & 0xFF);
}

StreamModel::StreamStartState StreamModel::startProgressState(long progress)
{
    // Tested before the shift, since the top byte of the idle code is 255 and not Idle's own
    // number.
    if (progress == 0xFFFFFF)
        return Idle;
    return static_cast<StreamStartState>((progress >> 16) & 0xFF);
}

// For the idle code this returns 255, as does the count, so callers check the state first.
int StreamModel::startProgressCurrent(long progress)
{
    return static_cast<int>((progress >> 8) & 0xFF);
}

int StreamModel::startProgressCount(long progress)
{
    return static_cast<int>(progress & 0xFF);
}

// Expects a number made by packStartProgress; the value is stored without a test, and a wrong one
// shows only when it is unpacked.
void StreamModel::setStreamStartProgress(long value)
{
    _streamStartProgress = value;
    emit streamStartProgressChanged(value);
}

// Does not switch the stream page: that flag has its own setter, and the two may differ for a
// while.
void StreamModel::setStreamStarted(bool value)
{
    _streamStarted = value;
    emit streamStartedChanged(value);
}

void StreamModel::setStreamPageOn(bool value)
{
    _streamPageOn = value;
    emit streamPageOnChanged(value);
}

void StreamModel::setRsFps(int value)
{
    _rsFps = value;
    emit rsFpsChanged(value);
}

void StreamModel::setRsBitrate(float value)
{
    _rsBitrate = value;
    emit rsBitrateChanged(value);
}

// One of three bitrates kept apart here, with rsBitrate and streamParams_bitrate; setting one
// leaves the others alone.
void StreamModel::setBitrate(int value)
{
    _bitrate = value;
    emit bitrateChanged(value);
}

void StreamModel::setShowStats(bool value)
{
    _showStats = value;
    emit showStatsChanged(value);
}

void StreamModel::setPinCursorOn(bool value)
{
    _pinCursorOn = value;
    emit pinCursorOnChanged(value);
}

// The cursor's place, size and hot spot come one by one. Going from 32x32 to 64x48, a handler of
// the width signal reads 64x32 until setPinCursorH runs.
void StreamModel::setPinCursorX(float value)
{
    _pinCursorX = value;
    emit pinCursorXChanged(value);
}

void StreamModel::setPinCursorY(float value)
{
    _pinCursorY = value;
    emit pinCursorYChanged(value);
}

void StreamModel::setPinCursorW(int value)
{
    _pinCursorW = value;
    emit pinCursorWChanged(value);
}

void StreamModel::setPinCursorH(int value)
{
    _pinCursorH = value;
    emit pinCursorHChanged(value);
}

void StreamModel::setPinCursorHotX(int value)
{
    _pinCursorHotX = value;
    emit pinCursorHotXChanged(value);
}

void StreamModel::setPinCursorHotY(int value)
{
    _pinCursorHotY = value;
    emit pinCursorHotYChanged(value);
}

// Stores the number as passed and does not count up itself, so the caller has to supply a new one
// for each change that QML must notice.
void StreamModel::setPinCursorSeq(int value)
{
    _pinCursorSeq = value;
    emit pinCursorSeqChanged(value);
}

void StreamModel::setRsWrongPacket(bool value)
{
    _rsWrongPacket = value;
    emit rsWrongPacketChanged(value);
}

// Switches visibility only; the streamParams_ numbers can be set while it is false and are current
// when it turns true.
void StreamModel::setStreamParams_Visible(bool value)
{
    _streamParams_Visible = value;
    emit streamParams_VisibleChanged(value);
}

void StreamModel::setStreamParams_bitrate(float value)
{
    _streamParams_bitrate = value;
    emit streamParams_bitrateChanged(value);
}

void StreamModel::setStreamParams_streamFPS(int value)
{
    _streamParams_streamFPS = value;
    emit streamParams_streamFPSChanged(value);
}

void StreamModel::setStreamParams_decodeFPS(int value)
{
    _streamParams_decodeFPS = value;
    emit streamParams_decodeFPSChanged(value);
}

void StreamModel::setStreamParams_latency(int value)
{
    _streamParams_latency = value;
    emit streamParams_latencyChanged(value);
}

void StreamModel::setHwType(const QString& value)
{
    _hwType = value;
    emit hwTypeChanged(value);
}

void StreamModel::setHPixFmt(const QString& value)
{
    _hPixFmt = value;
    emit hPixFmtChanged(value);
}

void StreamModel::setFPixFmt(const QString& value)
{
    _fPixFmt = value;
    emit fPixFmtChanged(value);
}

void StreamModel::setRsRedundancy(float value)
{
    _rsRedundancy = value;
    emit rsRedundancyChanged(value);
}

void StreamModel::setRsBufAvg(float value)
{
    _rsBufAvg = value;
    emit rsBufAvgChanged(value);
}

void StreamModel::setRealfps(int value)
{
    _realfps = value;
    emit realfpsChanged(value);
}

// Total and failed counts are plain stored values: nothing is added up here, so callers pass the
// full figure and not an increment.
void StreamModel::setRstotal(int value)
{
    _rstotal = value;
    emit rstotalChanged(value);
}

void StreamModel::setRsfailed(int value)
{
    _rsfailed = value;
    emit rsfailedChanged(value);
}

void StreamModel::setRsDecFailed(int value)
{
    _rsDecFailed = value;
    emit rsDecFailedChanged(value);
}

void StreamModel::setRsBuf(int value)
{
    _rsBuf = value;
    emit rsBufChanged(value);
}

void StreamModel::setNacBuf(int value)
{
    _nacBuf = value;
    emit nacBufChanged(value);
}

void StreamModel::setFfp(qulonglong value)
{
    _ffp = value;
    emit ffpChanged(value);
}

// Takes 64 bits unsigned, so values above 4294967295 fit, unlike in the int statistics.
void StreamModel::setUdp(qulonglong value)
{
    _udp = value;
    emit udpChanged(value);
}

void StreamModel::setMouseRTT(int value)
{
    _mouseRTT = value;
    emit mouseRTTChanged(value);
}

// The right and the bottom line have separate flags, so either can show without the other.
void StreamModel::setShowRightBlackLine(bool value)
{
    _showRightBlackLine = value;
    emit showRightBlackLineChanged(value);
}

void StreamModel::setShowBottomBlackLine(bool value)
{
    _showBottomBlackLine = value;
    emit showBottomBlackLineChanged(value);
}

// The text is kept as given, an empty one included.
void StreamModel::setCodec(const QString& value)
{
    _codec = value;
    emit codecChanged(value);
}

} // namespace VtrlUI
