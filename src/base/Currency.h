#pragma once

#include <QString>

// "EUR 9.9": the amount in general format, six significant digits, no grouping.
QString formatCurrency(const QString& currency, double amount);
