#pragma once

#include "ui/Page.h"

namespace VtrlUI::Pages {

// The page of the end of a session, with its rating.
class TerminatePage : public Page
{
    Q_OBJECT
public:
    TerminatePage(PageManager* manager, const PageData& data);

    // The switch to the home page is asked for from the global pool.
    Q_INVOKABLE void backHome();

protected:
    void afterShowImpl() override;
    void beforeHideImpl() override;

private:
    bool _pushedMode = false;
};

} // namespace VtrlUI::Pages
