/*
 * Reads the newest version number and a notice from the addresses in Connection, and opens the
 * download or home page in the browser. StartVersionCheck chains two FetchUrlText reads, the
 * version and then the notice, stores their results in Commands and may end with the update
 * notice, whose answer leads to DownloadAndQuit or OpenHomePage. The running check and the
 * replaceable connection test are kept in function-local statics. Reads and delayed steps hang on
 * the application object and its event loop, so a QCoreApplication must exist before a read
 * starts.
 */
#include "app/window/update_check.h"

#include "model/app_state.h"
#include "model/command_state.h"
#include "app/commands/commands.h"
#include "app/commands/multi_copy_dialog.h"
#include "app/window/window_registry.h"
#include "app/window/main_form.h"
#include "platform/message_box.h"
#include "platform/shell.h"
#include "platform/sjis.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace app {
namespace {

// Checked as the data arrives and once more at the end; a longer body counts as a failed read.
constexpr qint64 kBodyLimit = 64 * 1024;  // a version number and a short notice

QString Utf(const char* s) { return QString::fromUtf8(s); }

// An empty function here means that ConnectionAvailable asks the platform itself.
ConnectionTest& Test() {
  static ConnectionTest t;
  return t;
}

// Host names without a dot and loopback addresses are local.
bool IsLocalHost(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  QHostAddress a;
  if (a.setAddress(host)) return a.isLoopback();
  return !host.contains('.');
}

// The system's proxy for each request (mode 1 and any unknown mode).
class SystemProxies : public QNetworkProxyFactory {
 public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& q) override { return systemProxyForQuery(q); }
};

// Pairs are reduced to LF first, otherwise a CR LF would end as two line breaks. "a CR LF b CR c"
// becomes "a LF b LF c", and then each LF becomes CR LF.
QString ToCrLf(QString s) {
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace('\r', '\n');
  s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return s;
}

// The body as the reads of 1024 bytes collect it: each piece up to its
// first zero byte.
QByteArray Collect(const QByteArray& body) {
  // A zero byte drops only the rest of its own piece. With 1500 bytes and a zero at offset 10, the
  // result is the first 10 bytes followed by the 476 bytes from offset 1024.
  QByteArray out;
  for (qsizetype k = 0; k < body.size(); k += 1024) {
    QByteArray piece = body.mid(k, 1024);
    const qsizetype z = piece.indexOf('\0');
    if (z >= 0) piece.truncate(z);
    out += piece;
  }
  return out;
}

QString TrimTrailing(QString s) {
  while (!s.isEmpty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n' || s.back() == '\t')) s.chop(1);
  return s;
}

// State of the one check that may run at a time; done is held here until FinishCheck calls it.
struct CheckState {
  bool running = false;
  std::function<void()> done;
};

CheckState& Check() {
  static CheckState c;
  return c;
}

void FinishCheck() {
  // Cleared before done is called, and done is moved out first, so that done may itself start a
  // new check.
  Check().running = false;
  if (auto done = std::move(Check().done)) done();
}

void MessageNoConnection() {
  plat::MessageBox(QStringLiteral("          インターネットに接続されていません          "), plat::MbButtons::Ok,
                   plat::MbIcon::Warning);
}

// An address on the web site, or empty (with a message) when none is set.
QString SiteAddress(const char* path) {
  // Trailing slashes come off because the paths passed in bring their own leading slash.
  QString site = sjis::ToUnicode(Connection.SiteUrl);
  if (site.isEmpty()) {
    plat::MessageBox(Utf("KORVAL2のWebサイトのアドレスが設定されていません。"), plat::MbButtons::Ok, plat::MbIcon::Warning);
    return {};
  }
  while (site.endsWith('/')) site.chop(1);
  return site + QString::fromLatin1(path);
}

// Modes 1 to 3 allow reads. Another value turns the checks off here, although FetchUrlText itself
// would take it for the system's proxy.
bool FetchModeOn() { return Connection.ProxyMode >= 1 && Connection.ProxyMode <= 3; }

}  // namespace

void FetchUrlText(const QString& url, int proxyMode, const QString& proxy, int timeoutMs,
                  std::function<void(const QString&)> done) {
  // The copies of call share this one callback. It is moved out and emptied before it runs, so it
  // can run only once, even if it starts another read.
  auto finish = std::make_shared<std::function<void(const QString&)>>(std::move(done));
  auto call = [finish](const QString& text) {
    if (*finish) {
      auto f = std::move(*finish);
      *finish = nullptr;
      f(text);
    }
  };
  const QUrl u(url);
  // An unusable address is answered through the event loop, so that done does not run before this
  // function has returned.
  if (url.isEmpty() || !u.isValid() || (u.scheme() != QLatin1String("http") && u.scheme() != QLatin1String("https"))) {
    QTimer::singleShot(0, QCoreApplication::instance(), [call] { call(QString()); });
    return;
  }
  auto* manager = new QNetworkAccessManager(QCoreApplication::instance());
  if (proxyMode == 2 || proxyMode == 3) {
    // The last colon parts host and port: "proxy:8080" gives "proxy" and 8080. Empty settings make
    // ProxyText return ":", whose colon at 0 leaves the host empty, and the read fails below.
    const qsizetype colon = proxy.lastIndexOf(':');
    bool portOk = false;
    const int port = colon > 0 ? proxy.mid(colon + 1).trimmed().toInt(&portOk) : 0;
    const QString host = colon > 0 ? proxy.left(colon).trimmed() : QString();
    if (host.isEmpty() || !portOk || port <= 0 || port > 65535) {
      // A proxy that cannot be named opens nothing.
      manager->deleteLater();
      QTimer::singleShot(0, QCoreApplication::instance(), [call] { call(QString()); });
      return;
    }
    // The direct connection is set explicitly; a manager with no proxy of its own would follow the
    // application's proxy settings.
    if (proxyMode == 3 && IsLocalHost(u.host())) manager->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    else manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, host, static_cast<quint16>(port)));
  } else {
    // The manager takes ownership of the factory.
    manager->setProxyFactory(new SystemProxies);
  }
  QNetworkRequest request(u);
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("KORVAL2 User"));
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  // This limit starts anew whenever bytes arrive; the deadline timer below bounds the whole read.
  request.setTransferTimeout(timeoutMs);
  QNetworkReply* reply = manager->get(request);
  auto body = std::make_shared<QByteArray>();
  // A child of the reply, so it goes away with it and cannot fire afterwards.
  auto* deadline = new QTimer(reply);
  deadline->setSingleShot(true);
  // A server that keeps sending slowly is given up too.
  QObject::connect(deadline, &QTimer::timeout, reply, [reply] { reply->abort(); });
  deadline->start(timeoutMs);
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body] {
    *body += reply->readAll();
    if (body->size() > kBodyLimit) reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::finished, manager, [reply, manager, body, call] {
    *body += reply->readAll();
    // The size is tested again because the last readAll may have added bytes since the check in
    // readyRead. An aborted reply carries an error, so it ends here as a failure too.
    const bool ok = reply->error() == QNetworkReply::NoError && body->size() <= kBodyLimit;
    // Deleted later because this code still runs inside a signal of the reply.
    reply->deleteLater();
    manager->deleteLater();
    const QByteArray text = ok ? Collect(*body) : QByteArray();
    call(ToCrLf(sjis::ToUnicode(std::string_view(text.constData(), static_cast<size_t>(text.size())))));
  });
}

bool ConnectionAvailable() {
  if (Test()) return Test()();
  // The second load is tried only if the default backend fails. An unknown reachability counts as
  // connected, since only Disconnected answers no.
  if (QNetworkInformation::loadDefaultBackend() || QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
    if (QNetworkInformation* info = QNetworkInformation::instance())
      return info->reachability() != QNetworkInformation::Reachability::Disconnected;
  }
  return true;  // no way to know: the reads themselves will tell
}

// Hands back the test that was in place, so that the caller can restore it.
ConnectionTest SetConnectionTest(ConnectionTest test) {
  ConnectionTest old = std::move(Test());
  Test() = std::move(test);
  return old;
}

QString ProxyText() { return sjis::ToUnicode(Connection.ProxyAddress) + ':' + sjis::ToUnicode(Connection.ProxyPort); }

// The whole text must be an integer apart from outer blanks: " 301 " gives 301, while "3.01" and
// the empty text give 0.
int VersionNumber(const QString& text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return ok ? v : 0;
}

QString VersionDisplay(const QString& text) { return text.isEmpty() ? text : text.left(1) + '.' + text.mid(1); }

void StartVersionCheck(std::function<void()> done) {
  // A call made while a check runs is ignored, its done included.
  if (Check().running) return;
  Check().running = true;
  Check().done = std::move(done);
  Commands.NewerVersion = false;
  // Nothing to ask when no address is set.
  const bool addressed = !Connection.VersionUrl.empty() || !Connection.NoticeUrl.empty();
  if (!addressed || !FetchModeOn() || !ConnectionAvailable()) {
    // Even with nothing to read, done is called from the event loop, after this function has
    // returned.
    QTimer::singleShot(0, QCoreApplication::instance(), FinishCheck);
    return;
  }
  // Copied once, so both reads use the same proxy and timeout even if the settings change in
  // between.
  const int mode = Connection.ProxyMode;
  const QString proxy = ProxyText();
  const int timeout = Connection.TimeoutMilliseconds;
  FetchUrlText(sjis::ToUnicode(Connection.VersionUrl), mode, proxy, timeout, [mode, proxy, timeout](const QString& got) {
    // A failed read becomes "0" and so never counts as newer. "301" with a line break is trimmed
    // to "301", passes the test against 300 and is shown as "3.01".
    const QString text = TrimTrailing(got.isEmpty() ? QStringLiteral("0") : got);
    if (VersionNumber(text) > 300) {
      Commands.NewerVersion = true;
      Commands.NewestVersionText = VersionDisplay(text);
    }
    FetchUrlText(sjis::ToUnicode(Connection.NoticeUrl), mode, proxy, timeout, [](const QString& notice) {
      if (!notice.isEmpty()) {
        // The first character is a colour digit and not part of the notice: "2Hello" gives code 2
        // and the text "Hello". A character other than 0 to 9 gives code 0 and is taken off as
        // well.
        const QChar c = notice.front();
        Commands.NoticeColorCode = c >= '0' && c <= '9' ? c.unicode() - '0' : 0;
        Commands.NoticeText = notice.mid(1);
      }
      // The notice needs both a newer version and a start counter divisible by 3, such as 3 or 6.
      if (App.StartCounter % 3 != 0 || !Commands.NewerVersion) {
        FinishCheck();
        return;
      }
      // Shown from the event loop, not from inside the network reply.
      QTimer::singleShot(0, QCoreApplication::instance(), [] {
        switch (ShowUpdateNotice()) {
          case 1: DownloadAndQuit(); break;
          case 2: OpenHomePage(); break;
          default: break;
        }
        // Reached after the answer has been acted on, so VersionCheckRunning stays true while the
        // notice is open.
        FinishCheck();
      });
    });
  });
}

bool VersionCheckRunning() { return Check().running; }

void DownloadAndQuit() {
  Commands.MultiCopyDialogMode = 2;
  const QString url = SiteAddress("/korval2.exe");
  if (!url.isEmpty()) plat::OpenUrl(url);
  // Set before close, which delivers the close event at once.
  App.QuitWithoutSaving = true;
  if (MainForm()) MainForm()->close();
}

void OpenHomePage() {
  if (!ConnectionAvailable()) {
    MessageNoConnection();
    return;
  }
  // The empty path gives the site address itself, without its trailing slashes.
  const QString url = SiteAddress("");
  if (!url.isEmpty()) plat::OpenUrl(url);
}

void DownloadLatestVersion() {
  if (!ConnectionAvailable()) {
    MessageNoConnection();
    return;
  }
  if (!FetchModeOn()) {
    plat::MessageBox(Utf("KORVAL2の最新版がインストールされていますのでダウンロードの必要はありません。"), plat::MbButtons::Ok,
                     plat::MbIcon::Warning);
    return;
  }
  FetchUrlText(sjis::ToUnicode(Connection.VersionUrl), Connection.ProxyMode, ProxyText(), Connection.TimeoutMilliseconds,
               [](const QString& got) {
                 // The same threshold as in the start-up check; here the answer is shown at once
                 // and Commands is not changed.
                 if (VersionNumber(TrimTrailing(got)) > 300) {
                   const QString url = SiteAddress("/korval2.zip");
                   if (!url.isEmpty()) plat::OpenUrl(url);
                 } else {
                   plat::MessageBox(Utf("KORVAL2の最新版がインストールされていますのでダウンロードの必要はありません。"),
                                    plat::MbButtons::Ok, plat::MbIcon::Warning);
                 }
               });
}

}  // namespace app
