/*
 * Exposes the audio state to QML as plain properties. The object properties are typed QObject*, so
 * this header needs no knowledge of the list or tester classes; C++ code that wants to fill a list
 * has to cast. The setters do not check one value against another: choosing a device index does
 * not look at the lists.
 */
#pragma once

#include <QObject>
#include <QString>

namespace VtrlUI {

// The QML model of the audio devices.
class AudioModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* audioInDevices READ audioInDevices WRITE setAudioInDevices NOTIFY audioInDevicesChanged)
    Q_PROPERTY(QObject* audioOutDevices READ audioOutDevices WRITE setAudioOutDevices NOTIFY audioOutDevicesChanged)
    Q_PROPERTY(QObject* audioTester READ audioTester WRITE setAudioTester NOTIFY audioTesterChanged)
    Q_PROPERTY(int currAudioOut READ currAudioOut WRITE setCurrAudioOut NOTIFY currAudioOutChanged)
    Q_PROPERTY(int currAudioIn READ currAudioIn WRITE setCurrAudioIn NOTIFY currAudioInChanged)
    Q_PROPERTY(QString audioDropRate READ audioDropRate WRITE setAudioDropRate NOTIFY audioDropRateChanged)
public:
    explicit AudioModel(QObject* parent = nullptr);

    QObject* audioInDevices() const { return _audioInDevices; }
    // Takes no ownership: the caller keeps the object alive while it is set here.
    void setAudioInDevices(QObject* value);
    QObject* audioOutDevices() const { return _audioOutDevices; }
    void setAudioOutDevices(QObject* value);
    QObject* audioTester() const { return _audioTester; }
    void setAudioTester(QObject* value);
    int currAudioOut() const { return _currAudioOut; }
    void setCurrAudioOut(int value);
    int currAudioIn() const { return _currAudioIn; }
    void setCurrAudioIn(int value);
    QString audioDropRate() const { return _audioDropRate; }
    void setAudioDropRate(const QString& value);

signals:
    // The change signals go out on every write, also when the value is the same as before.
    void audioInDevicesChanged(QObject* value);
    void audioOutDevicesChanged(QObject* value);
    void audioTesterChanged(QObject* value);
    void currAudioOutChanged(int value);
    void currAudioInChanged(int value);
    void audioDropRateChanged(const QString& value);

private:
    QObject* _audioInDevices = nullptr;
    QObject* _audioOutDevices = nullptr;
    // Null until setAudioTester is called, so QML has to allow for that.
    QObject* _audioTester = nullptr;
    // Both indexes start at -1 and change only through their setters.
    int _currAudioOut = -1;
    int _currAudioIn = -1;
    QString _audioDropRate;
};

} // namespace VtrlUI
