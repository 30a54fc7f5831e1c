#include "app/window/not_available.h"

#include "platform/message_box.h"

#include <QRegularExpression>

namespace app {

QString CommandName(const QString& caption) {
  QString name = caption;
  // "円(&C)": the mnemonic in brackets goes with its brackets.
  static const QRegularExpression bracketed(QStringLiteral("[(（]&[^)）][)）]"));
  name.remove(bracketed);
  // "&&" is a written "&"; any other "&" only marks a mnemonic.
  name.replace(QStringLiteral("&&"), QString(QChar(0xFFFF)));
  name.remove(QLatin1Char('&'));
  name.replace(QChar(0xFFFF), QLatin1Char('&'));
  return name.trimmed();
}

void NotAvailable(const QString& command) {
  plat::MessageBox(QStringLiteral("「") + CommandName(command) + QStringLiteral("」はこのバージョンではまだ使えません。"),
                   plat::MbButtons::Ok, plat::MbIcon::Information);
}

}  // namespace app
