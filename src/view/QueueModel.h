/*
 * Holds the state that the game-queue dialog binds to, as independent values with a getter, a
 * setter and a change signal each. C++ code and QML write through the same setters, and bindings
 * follow the signals. The model derives nothing and checks nothing: which flags may be on together
 * is up to the callers. Because an equal value is signalled too, a handler must not write its own
 * property back unconditionally, or it calls itself without end.
 */
#pragma once

#include <QObject>
#include <QString>

namespace VtrlUI {

// QML properties of the game-queue dialog. Setters store and emit, changed or not.
class QueueModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool looking READ looking WRITE setLooking NOTIFY lookingChanged)
    Q_PROPERTY(bool leaveVisible READ leaveVisible WRITE setLeaveVisible NOTIFY leaveVisibleChanged)
    Q_PROPERTY(bool gameQueueVisible READ gameQueueVisible WRITE setGameQueueVisible NOTIFY gameQueueVisibleChanged)
    Q_PROPERTY(int numberInQueue READ numberInQueue WRITE setNumberInQueue NOTIFY numberInQueueChanged)
    Q_PROPERTY(int waitTimeHours READ waitTimeHours WRITE setWaitTimeHours NOTIFY waitTimeHoursChanged)
    Q_PROPERTY(int waitTimeMinutes READ waitTimeMinutes WRITE setWaitTimeMinutes NOTIFY waitTimeMinutesChanged)
    Q_PROPERTY(bool machineFound READ machineFound WRITE setMachineFound NOTIFY machineFoundChanged)
    Q_PROPERTY(bool timesOut READ timesOut WRITE setTimesOut NOTIFY timesOutChanged)
    Q_PROPERTY(bool oops READ oops WRITE setOops NOTIFY oopsChanged)
    Q_PROPERTY(bool oopsAdmin READ oopsAdmin WRITE setOopsAdmin NOTIFY oopsAdminChanged)
    Q_PROPERTY(QString oopsReason READ oopsReason WRITE setOopsReason NOTIFY oopsReasonChanged)
    Q_PROPERTY(bool launchedElsewhere READ launchedElsewhere WRITE setLaunchedElsewhere NOTIFY launchedElsewhereChanged)
public:
    // The parent, if given, deletes the model; the constructor emits nothing, so bindings first
    // read the defaults of the fields below.
    explicit QueueModel(QObject* parent = nullptr);

    // Getters return the stored field and have no side effects, so bindings may evaluate them as
    // often as they like.
    bool looking() const { return _looking; }
    void setLooking(bool value);
    bool leaveVisible() const { return _leaveVisible; }
    void setLeaveVisible(bool value);

    bool gameQueueVisible() const { return _gameQueueVisible; }
    void setGameQueueVisible(bool value);
    int numberInQueue() const { return _numberInQueue; }
    void setNumberInQueue(int value);
    int waitTimeHours() const { return _waitTimeHours; }
    void setWaitTimeHours(int value);
    int waitTimeMinutes() const { return _waitTimeMinutes; }
    void setWaitTimeMinutes(int value);
    bool machineFound() const { return _machineFound; }
    void setMachineFound(bool value);
    bool timesOut() const { return _timesOut; }
    void setTimesOut(bool value);
    bool oops() const { return _oops; }
    void setOops(bool value);
    bool oopsAdmin() const { return _oopsAdmin; }
    void setOopsAdmin(bool value);
    QString oopsReason() const { return _oopsReason; }
    void setOopsReason(const QString& value);
    bool launchedElsewhere() const { return _launchedElsewhere; }
    void setLaunchedElsewhere(bool value);

signals:
    // The argument is the value just stored. The names must match the NOTIFY entries above, which
    // moc resolves.
    void gameQueueVisibleChanged(bool value);
    void numberInQueueChanged(int value);
    void waitTimeHoursChanged(int value);
    void waitTimeMinutesChanged(int value);
    void machineFoundChanged(bool value);
    void timesOutChanged(bool value);
    void oopsChanged(bool value);
    void oopsAdminChanged(bool value);
    void oopsReasonChanged(const QString& value);
    void launchedElsewhereChanged(bool value);
    void lookingChanged(bool value);
    void leaveVisibleChanged(bool value);
    // Leaving the queue was confirmed.
    void requestDequeue();
    // Belongs to no property, like focusOut and requestDequeue: no setter emits it, so it has to
    // be raised on the object from outside, and nothing is stored for a slot that connects later.
    void focusIn();
    void focusOut();

private:
    // Starts off like all the flags here, so nothing is reported as shown, found or failed before
    // a setter says so.
    bool _gameQueueVisible = false;
    // Starts at 1, not 0, so a dialog shown before the first update reads place 1.
    int _numberInQueue = 1;
    int _waitTimeHours = 0;
    // With the hours at 0 the initial wait reads 0 h 1 min.
    int _waitTimeMinutes = 1;
    bool _machineFound = false;
    bool _timesOut = false;
    bool _oops = false;
    bool _oopsAdmin = false;
    // Empty until set, and not cleared when _oops goes back to false: the last reason stays
    // readable.
    QString _oopsReason;
    bool _launchedElsewhere = false;
    bool _looking = false;
    bool _leaveVisible = false;
};

} // namespace VtrlUI
