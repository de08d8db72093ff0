#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace VtrlUI {

// The text cursor blinks for a while after the user's last key, click or change of focus, then
// stays lit until the next one, as desktops do: a field left with the focus does not make the
// window draw twice a second for as long as the client stays open. Watches every event of the
// application it is made for; the blink time comes back as the platform gave it.
class TextCursorRest : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds cRestAfter{10000};

    explicit TextCursorRest(std::chrono::milliseconds restAfter = cRestAfter, QObject* parent = nullptr);
    ~TextCursorRest() override;

    bool resting() const { return _resting; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _wake();
    void _rest();

    QTimer _timer;
    int _flashTime;
    bool _resting = false;
};

} // namespace VtrlUI
