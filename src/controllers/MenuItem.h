#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace Controllers {

// One recent game of the tray menu.
class MenuItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(int appId READ appId CONSTANT)
    Q_PROPERTY(QUrl icon READ icon CONSTANT)
    Q_PROPERTY(int platform READ platform CONSTANT)
    Q_PROPERTY(bool underEula READ underEula CONSTANT)
public:
    explicit MenuItem(QObject* parent = nullptr);

    // The menu shows a refilled item only after its list changed, so the values may stay
    // constant for QML.
    void fill(const QString& name, int appId, const QUrl& icon, int platform, bool underEula);

    QString name() const { return _name; }
    int appId() const { return _appId; }
    QUrl icon() const { return _icon; }
    int platform() const { return _platform; }
    bool underEula() const { return _underEula; }

private:
    QString _name;
    int _appId = -1;
    QUrl _icon;
    int _platform = -1;
    bool _underEula = true;
};

} // namespace Controllers
