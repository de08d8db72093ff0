#include "view/SpeedtestModel.h"

namespace VtrlUI {

SpeedtestModel::SpeedtestModel(QObject* parent)
    : QObject(parent)
{
}

} // namespace VtrlUI
