#include "view/StreamModel.h"

namespace VtrlUI {

StreamModel::StreamModel(QObject* parent)
    : QObject(parent)
{
}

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

void StreamModel::setPinCursorSeq(int value)
{
    _pinCursorSeq = value;
    emit pinCursorSeqChanged(value);
}

} // namespace VtrlUI
