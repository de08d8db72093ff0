#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace VtrlUI {
class UIModel;
}

namespace Core::Events {

// While the streaming page is on, Command+Q (Super+Q here) does not quit: the stream window
// gets a close request instead, which the window handler turns into the exit question.
// Entering full screen then also hides the desktop's bars. GUI thread.
class QuitKeyGuard : public QObject
{
public:
    QuitKeyGuard(QWindow* window, VtrlUI::UIModel* model, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool _streamPageOn() const;

    QPointer<QWindow> _window;
    VtrlUI::UIModel* _model;
};

} // namespace Core::Events
