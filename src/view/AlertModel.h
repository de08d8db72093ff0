/*
 * Holds the visibility, type and text of one alert as properties that QML can read, write and bind
 * to. Each value is independent: showing the alert does not touch its type or text, so a caller
 * fills those first and sets the visibility last.
 */
#pragma once

#include <QObject>
#include <QString>

namespace VtrlUI {

// The QML model of the toast alert.
class AlertModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool alertVisible READ alertVisible WRITE setAlertVisible NOTIFY alertVisibleChanged)
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
public:
    explicit AlertModel(QObject* parent = nullptr);

    bool alertVisible() const { return _alertVisible; }
    void setAlertVisible(bool value);
    QString type() const { return _type; }
    void setType(const QString& value);
    QString description() const { return _description; }
    void setDescription(const QString& value);

signals:
    void alertVisibleChanged(bool value);
    void typeChanged(const QString& value);
    void descriptionChanged(const QString& value);

private:
    bool _alertVisible = false;
    // Stays "Done" until the first setType.
    QString _type = QStringLiteral("Done");
    QString _description;
};

} // namespace VtrlUI
