#pragma once

#include <QString>

namespace VtrlUI {

// One line of the changelog: a version title or a change under it.
class CLItem
{
public:
    QString text;
    bool isTitle = false;
};

} // namespace VtrlUI
