/*
 * Brings the window back when a session has ended and holds a work mode of its own for as long as
 * the page is shown. The mode is pushed after showing and popped before hiding, with _pushedMode
 * joining the two.
 */
#include "ui/pages/TerminatePage.h"

#include "controller/Controller.h"
#include "ui/PageManager.h"
#include "view/INavigationController.h"

#include <QPointer>
#include <QThreadPool>

namespace VtrlUI::Pages {

namespace {

constexpr int cPageWorkMode = 1;

} // namespace

TerminatePage::TerminatePage(PageManager* manager, const PageData& data)
    : Page(manager, data,
           PageDescriptor(Terminate, QStringLiteral("Terminate Page"), QStringLiteral("terminate.qml"), false))
{
}

void TerminatePage::backHome()
{
    // The manager moves the switch to the GUI thread; a manager gone by then is not reached.
    QPointer<PageManager> pages = pageManager();
    QThreadPool::globalInstance()->start([pages] {
        if (pages)
            pages->showPage(Home);
    });
}

void TerminatePage::afterShowImpl()
{
    if (!controller())
        return;
    controller()->restoreWindow();
    if (Navigation::INavigationController* navigation = controller()->navigationController())
        _pushedMode = navigation->pushWorkMode(cPageWorkMode);
}

void TerminatePage::beforeHideImpl()
{
    Navigation::INavigationController* navigation = controller() ? controller()->navigationController() : nullptr;
    // Pops only what afterShowImpl pushed with success; otherwise a mode that belongs to someone
    // else would be taken off. Clearing the flag keeps a second hide from popping again.
    if (navigation && _pushedMode)
        navigation->popWorkMode();
    _pushedMode = false;
}

} // namespace VtrlUI::Pages
