#pragma once

#include <QObject>

namespace VtrlUI {

// QML properties of the update dialog. Setters store and emit, changed or not.
class UpdaterModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool forceUpdate READ forceUpdate WRITE setForceUpdate NOTIFY forceUpdateChanged)
public:
    explicit UpdaterModel(QObject* parent = nullptr);

    bool forceUpdate() const { return _forceUpdate; }
    void setForceUpdate(bool value);

signals:
    void forceUpdateChanged(bool value);

private:
    bool _forceUpdate = false;
};

} // namespace VtrlUI
