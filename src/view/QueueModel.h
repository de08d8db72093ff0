#pragma once

#include <QObject>

namespace VtrlUI {

// QML properties of the game-queue dialog. Setters store and emit, changed or not.
class QueueModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool looking READ looking WRITE setLooking NOTIFY lookingChanged)
    Q_PROPERTY(bool leaveVisible READ leaveVisible WRITE setLeaveVisible NOTIFY leaveVisibleChanged)
public:
    explicit QueueModel(QObject* parent = nullptr);

    bool looking() const { return _looking; }
    void setLooking(bool value);
    bool leaveVisible() const { return _leaveVisible; }
    void setLeaveVisible(bool value);

signals:
    void lookingChanged(bool value);
    void leaveVisibleChanged(bool value);
    // Leaving the queue was confirmed.
    void requestDequeue();
    void focusIn();
    void focusOut();

private:
    bool _looking = false;
    bool _leaveVisible = false;
};

} // namespace VtrlUI
