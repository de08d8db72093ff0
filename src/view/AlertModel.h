#pragma once

#include <QObject>

namespace VtrlUI {

// The QML model of the toast alert.
class AlertModel : public QObject
{
    Q_OBJECT
public:
    explicit AlertModel(QObject* parent = nullptr);
};

} // namespace VtrlUI
