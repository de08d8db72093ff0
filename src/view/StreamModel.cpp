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

} // namespace VtrlUI
