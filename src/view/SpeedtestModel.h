#pragma once

#include <QObject>

namespace VtrlUI {

// The QML model of the connection test.
class SpeedtestModel : public QObject
{
    Q_OBJECT
public:
    explicit SpeedtestModel(QObject* parent = nullptr);
};

} // namespace VtrlUI
