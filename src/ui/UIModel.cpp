/*
 * Keeps the sub-model pointers and the tablet flag behind QML properties; a setter stores the
 * value first and then emits its change signal, without comparing it with the old one, so bindings
 * read the new value.
 */
#include "ui/UIModel.h"

#include "ui/SettingsModel.h"
#include "ui/StreamModel.h"
#include "ui/VideoRecordingModel.h"

namespace VtrlUI {

UIModel::UIModel(QObject* parent)
    : QObject(parent)
{
}

void UIModel::setSettingsModel(SettingsModel* model)
{
    _settingsModel = model;
    emit settingsModelChanged();
}

void UIModel::setStreamModel(StreamModel* model)
{
    _streamModel = model;
    emit streamModelChanged();
}

void UIModel::setVideoRecordingModel(VideoRecordingModel* model)
{
    _videoRecordingModel = model;
    emit videoRecordingModelChanged();
}

void UIModel::setIsTablet(bool value)
{
    _isTablet = value;
    emit isTabletChanged(value);
}

} // namespace VtrlUI
