#pragma once

#include "ui/Page.h"

namespace VtrlUI::Pages {

// The page of the sign-in and registration forms.
class LoginPage : public Page
{
    Q_OBJECT
public:
    LoginPage(PageManager* manager, const PageData& data);
};

} // namespace VtrlUI::Pages
