#include "view/AlertModel.h"

namespace VtrlUI {

AlertModel::AlertModel(QObject* parent)
    : QObject(parent)
{
}

} // namespace VtrlUI
