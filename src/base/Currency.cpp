/*
 * Fills in the currency, then the amount, which arg() rounds: 12.345678 gives "12.3457".
 */
#include "base/Currency.h"

QString formatCurrency(const QString& currency, double amount)
{
    return QStringLiteral("%1 %2").arg(currency).arg(amount);
}
