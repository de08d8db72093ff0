#pragma once

#include <QObject>

namespace VtrlUI {

// The QML model of the audio devices.
class AudioModel : public QObject
{
    Q_OBJECT
public:
    explicit AudioModel(QObject* parent = nullptr);
};

} // namespace VtrlUI
