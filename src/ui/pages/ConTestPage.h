#pragma once

#include "ui/Page.h"

namespace VtrlUI::Pages {

// The page of the connection test: every show measures again.
class ConTestPage : public Page
{
    Q_OBJECT
public:
    ConTestPage(PageManager* manager, const PageData& data);

    Q_INVOKABLE void backClicked();
    Q_INVOKABLE void recheckClicked();

protected:
    void beforeShowImpl() override;
};

} // namespace VtrlUI::Pages
