/*
 * Tells the user that a command cannot be used yet, with the caption's & marks taken out.
 */
#include "app/not_available.h"

#include "platform/message_box.h"

namespace app {

void NotAvailable(const QString& command) {
  QString name = command;
  name.remove('&');
  plat::MessageBox(QStringLiteral("「") + name + QStringLiteral("」はこのバージョンではまだ使えません。"),
                   plat::MbButtons::Ok, plat::MbIcon::Information);
}

}  // namespace app
