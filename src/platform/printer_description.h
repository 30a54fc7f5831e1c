#pragma once
// How a printer the system reports is described to the program: apart from
// the system query, so that the rule can be tried on any printer.
#include <QList>
#include <QPageSize>
#include <QString>

#include "platform/printer_info.h"

namespace plat {

// The printer of that name with those resolutions (the finest is used),
// papers and default paper. Papers the program does not know are left out
// (all known papers when none is left); without a default paper the page
// is A4 at the printer's own resolution.
PrinterDescription DescribePrinter(const QString& name, const QList<int>& resolutions,
                                   const QList<QPageSize>& pageSizes, const QPageSize& defaultPageSize);

}  // namespace plat
