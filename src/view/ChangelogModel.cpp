#include "view/ChangelogModel.h"

namespace VtrlUI {

ChangelogModel::ChangelogModel(QObject* parent)
    : QObject(parent)
{
}

} // namespace VtrlUI
