/*
 * Gives QML one object through which it reaches the settings, stream and video recording models
 * and the tablet flag. Each is a property with a getter, a setter and a change signal, so bindings
 * follow when a model is replaced.
 */
#pragma once

#include <QObject>

namespace VtrlUI {

// The class holds just pointers to these types, so declarations are enough here; the source file
// includes their headers.
class SettingsModel;
class StreamModel;
class VideoRecordingModel;

// The root QML model: points to the property-set models and carries window flags.
class UIModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(VtrlUI::SettingsModel* settingsModel READ settingsModel WRITE setSettingsModel NOTIFY settingsModelChanged)
    Q_PROPERTY(VtrlUI::StreamModel* streamModel READ streamModel WRITE setStreamModel NOTIFY streamModelChanged)
    Q_PROPERTY(VtrlUI::VideoRecordingModel* videoRecordingModel READ videoRecordingModel WRITE setVideoRecordingModel NOTIFY videoRecordingModelChanged)
    Q_PROPERTY(bool isTablet READ isTablet WRITE setIsTablet NOTIFY isTabletChanged)
public:
    explicit UIModel(QObject* parent = nullptr);

    SettingsModel* settingsModel() const { return _settingsModel; }
    void setSettingsModel(SettingsModel* model);

    StreamModel* streamModel() const { return _streamModel; }
    void setStreamModel(StreamModel* model);

    VideoRecordingModel* videoRecordingModel() const { return _videoRecordingModel; }
    void setVideoRecordingModel(VideoRecordingModel* model);

    bool isTablet() const { return _isTablet; }
    void setIsTablet(bool value);

signals:
    void settingsModelChanged();
    void streamModelChanged();
    void videoRecordingModelChanged();
    void isTabletChanged(bool value);

private:
    // The class neither deletes nor reparents the models. Each pointer is null until its setter
    // has run, so a reader has to allow for null.
    SettingsModel* _settingsModel = nullptr;
    StreamModel* _streamModel = nullptr;
    VideoRecordingModel* _videoRecordingModel = nullptr;
    bool _isTablet = false;
};

} // namespace VtrlUI
