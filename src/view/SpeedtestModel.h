/*
 * Gathers what the connection test shows: texts and numbers with a change signal each, plus a list
 * model with the ping of each gateway. The list reaches QML as a plain QObject and C++ code by its
 * real type, both through the same pointer. Changes inside the list are announced by the list
 * itself and raise no signal here.
 */
#pragma once

#include <QObject>
#include <QString>

namespace Core::View {
// A forward declaration is enough because this header only stores and returns the pointer.
class PingsModel;
}

namespace VtrlUI {

// The QML model of the connection test.
class SpeedtestModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString conTestPing READ conTestPing WRITE setConTestPing NOTIFY conTestPingChanged)
    Q_PROPERTY(QString conTestBandwidth READ conTestBandwidth WRITE setConTestBandwidth NOTIFY conTestBandwidthChanged)
    Q_PROPERTY(float sessionPing READ sessionPing WRITE setSessionPing NOTIFY sessionPingChanged)
    Q_PROPERTY(int speedTest READ speedTest WRITE setSpeedTest NOTIFY speedTestChanged)
    Q_PROPERTY(int maxBitRate READ maxBitRate WRITE setMaxBitRate NOTIFY maxBitRateChanged)
    Q_PROPERTY(bool conTestRunning READ conTestRunning WRITE setConTestRunning NOTIFY conTestRunningChanged)
    Q_PROPERTY(QObject* pings READ pings CONSTANT)
public:
    explicit SpeedtestModel(QObject* parent = nullptr);

    // The per-gateway pings, owned here.
    QObject* pings() const;
    // For C++ code that adds or clears pings. The pointer stays the model's property: do not
    // delete it or keep it beyond the model's life.
    Core::View::PingsModel* pingsModel() const { return _pings; }

    QString conTestPing() const { return _conTestPing; }
    void setConTestPing(const QString& value);
    QString conTestBandwidth() const { return _conTestBandwidth; }
    void setConTestBandwidth(const QString& value);
    float sessionPing() const { return _sessionPing; }
    void setSessionPing(float value);
    int speedTest() const { return _speedTest; }
    void setSpeedTest(int value);
    int maxBitRate() const { return _maxBitRate; }
    void setMaxBitRate(int value);
    bool conTestRunning() const { return _conTestRunning; }
    void setConTestRunning(bool value);

signals:
    void conTestPingChanged(const QString& value);
    void conTestBandwidthChanged(const QString& value);
    void sessionPingChanged(float value);
    void speedTestChanged(int value);
    void maxBitRateChanged(int value);
    void conTestRunningChanged(bool value);

private:
    // Set once in the constructor and never replaced, which the CONSTANT property relies on: QML
    // would not notice another pointer.
    Core::View::PingsModel* _pings;
    QString _conTestPing;
    QString _conTestBandwidth;
    float _sessionPing = 0.0f;
    int _speedTest = 0;
    // Starts at 4, not 0, so a reader gets a non-zero limit before any test has run.
    int _maxBitRate = 4;
    bool _conTestRunning = false;
};

} // namespace VtrlUI
