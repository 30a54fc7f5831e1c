// The version check against a small HTTP server run by the test itself.
#include "model/app_state.h"
#include "model/command_state.h"
#include "app/commands/commands.h"
#include "app/commands/multi_copy_dialog.h"
#include "app/window/update_check.h"
#include "platform/message_box.h"
#include "platform/shell.h"
#include "platform/sjis.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using app::Commands;
using app::Connection;

// Answers GET requests from a table of paths; a path marked stalled is
// read and never answered. Every request line and header block is kept.
class TestServer : public QObject {
 public:
  TestServer() {
    // Port 0 lets the system pick a free port, so a fixed one is never contended for; Url(),
    // HostPort() and Port() read the chosen number back.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      // One signal may stand for several waiting connections, so the queue is drained.
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        // A request can arrive in pieces, so each connection gathers its own bytes here. The
        // disconnected handler owns the buffer and frees it.
        auto* buffer = new QByteArray;
        connect(s, &QTcpSocket::disconnected, s, [s, buffer] {
          delete buffer;
          s->deleteLater();
        });
        connect(s, &QTcpSocket::readyRead, this, [this, s, buffer] {
          *buffer += s->readAll();
          // The blank line ends the header block. Until it has arrived the handler returns and
          // waits for the next readyRead.
          const qsizetype end = buffer->indexOf("\r\n\r\n");
          if (end < 0) return;
          const QByteArray head = buffer->left(end);
          requests.push_back(head);
          // "GET /version HTTP/1.1" gives "/version"; value(1) yields an empty array instead of
          // failing when there is no second word.
          const QByteArray target = head.split(' ').value(1);
          // A proxy receives the whole address; a server the path.
          const QByteArray path = target.startsWith("http") ? QUrl(QString::fromLatin1(target)).path().toLatin1() : target;
          // The request is already recorded at this point. The socket stays open without an
          // answer, so the client has to end the wait by its own timeout.
          if (stalled.count(path)) return;
          const auto it = bodies.find(path);
          const QByteArray body = it == bodies.end() ? QByteArray("not found") : it->second;
          const QByteArray status = it == bodies.end() ? "404 Not Found" : "200 OK";
          // Each connection serves one request. disconnectFromHost() closes only after the
          // buffered answer has been written.
          s->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                   "\r\nConnection: close\r\n\r\n" + body);
          s->disconnectFromHost();
        });
      }
    });
  }
  QString Url(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path); }
  QString HostPort() const { return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort()); }
  quint16 Port() const { return server_.serverPort(); }
  // Looked up when a request comes in, so a test can change an answer between two checks.
  std::map<QByteArray, QByteArray> bodies;
  std::set<QByteArray> stalled;
  std::vector<QByteArray> requests;

 private:
  QTcpServer server_;
};

std::string Cp(const QString& s) {
  std::string out;
  sjis::FromUnicode(s, out);
  return out;
}

class UpdateCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // Proxy settings from the environment could divert requests meant for the loopback server.
    qunsetenv("http_proxy");
    qunsetenv("HTTP_PROXY");
    qunsetenv("all_proxy");
    // The tests must not depend on whether the machine is online.
    app::SetConnectionTest([] { return true; });
    // These are globals, so flags such as NewerVersion would carry over from the previous test.
    // App is not reset here: tests that depend on StartCounter set it themselves.
    Commands = app::CommandState{};
    Connection = app::ConnectionSettings{};
    Connection.ProxyMode = 1;
    Connection.VersionUrl = Cp(server.Url("/version"));
    Connection.NoticeUrl = Cp(server.Url("/notice"));
    Connection.SiteUrl = "http://site.example";
    Connection.TimeoutMilliseconds = 3000;
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r.text);
      return plat::MbAnswer::Ok;
    });
    plat::SetShellHook([this](const plat::ShellCall& c) {
      opened.push_back(c.target);
      return true;
    });
  }
  void TearDown() override {
    // The responder and the hook capture this fixture, so they must be gone before it is
    // destroyed.
    plat::SetMessageResponder({});
    plat::SetShellHook({});
    app::SetConnectionTest({});
  }

  // Runs the start-up check; a notice that comes up is answered with choice
  // 3 ("go on") after its texts are read.
  bool RunCheck() {
    // Only this flag is reset. The notice's texts and colour keep their last values and mean
    // something only when noticeShown is true.
    noticeShown = false;
    // The notice is modal and runs its own event loop, so the timer goes on firing inside it and
    // can answer it from there. It reads the labels before the click that closes the dialog.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [this] {
      auto* dlg = qobject_cast<app::TMultiCopyDlg*>(QApplication::activeModalWidget());
      if (!dlg) return;
      noticeShown = true;
      noticeMessage = dlg->Label4->text();
      noticeText = dlg->Label6->text();
      noticeColor = dlg->Label6->palette().color(QPalette::WindowText);
      dlg->RadioButton5->setChecked(true);
      dlg->OKBtn->click();
    });
    poll.start();
    bool done = false;
    app::StartVersionCheck([&done] { done = true; });
    // Ten seconds leave room for two fetches that each run out the 3 s timeout, one after the
    // other (6 s).
    return QTest::qWaitFor([&done] { return done; }, 10000);
  }

  TestServer server;
  std::vector<QString> messages, opened;
  bool noticeShown = false;
  QString noticeMessage, noticeText;
  QColor noticeColor;
};

TEST_F(UpdateCheck, FetchReadsTheWholeBodyWithCrLfAndTheAgentName) {
  // One bare LF and one bare CR: both must come out as CR LF.
  server.bodies["/version"] = "301\nline two\rline three";
  QString got = "unset";
  bool done = false;
  app::FetchUrlText(server.Url("/version"), 1, {}, 3000, [&](const QString& t) {
    got = t;
    done = true;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
  EXPECT_EQ(got, "301\r\nline two\r\nline three");
  ASSERT_EQ(server.requests.size(), 1u);
  EXPECT_TRUE(server.requests[0].contains("User-Agent: KORVAL2 User"));

  // An address that cannot be read gives the empty text.
  done = false;
  // got still holds the first body, so the empty text below must come from this call. It also
  // shows that the 404 answer's "not found" body is not passed on.
  app::FetchUrlText(server.Url("/missing"), 1, {}, 3000, [&](const QString& t) {
    got = t;
    done = true;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
  EXPECT_EQ(got, "");
}

TEST_F(UpdateCheck, NoticeOnEveryThirdStartWithANewerVersion) {
  struct Case {
    int counter;
    const char* version;
    bool notice;
  };
  // The running version counts as 300. A notice needs a higher number and a start counter
  // divisible by 3: 0 and 3 qualify with 301, 1 and 2 do not. Text that is no number gives no
  // notice, and trailing blanks and line ends do not spoil the number.
  const Case cases[] = {{0, "301", true}, {1, "301", false}, {2, "301", false}, {3, "301", true},
                        {0, "300", false}, {0, "abc", false}, {0, "301  \r\n", true}};
  server.bodies["/notice"] = "0";
  for (const Case& c : cases) {
    app::App.StartCounter = c.counter;
    server.bodies["/version"] = c.version;
    ASSERT_TRUE(RunCheck()) << c.counter << " " << c.version;
    EXPECT_EQ(noticeShown, c.notice) << c.counter << " " << c.version;
    if (c.notice) {
      EXPECT_TRUE(noticeMessage.startsWith(QString::fromUtf8("★最新のバージョン3.01がWebSiteにあります。現在のバージョンは3.00です。")))
          << noticeMessage.toStdString();
    }
  }
}

TEST_F(UpdateCheck, NoticeTextIsShownWithoutItsColourCode) {
  app::App.StartCounter = 0;
  server.bodies["/version"] = "302";
  // The body goes out as Shift-JIS bytes. Its leading 2 is the colour code, which must end up in
  // NoticeColorCode and not in the text.
  server.bodies["/notice"] = sjis::FromUtf8("2<b>重要</b>なお知らせ").c_str();
  ASSERT_TRUE(RunCheck());
  ASSERT_TRUE(noticeShown);
  EXPECT_EQ(noticeText, QString::fromUtf8("<b>重要</b>なお知らせ"));  // plain text, no markup
  EXPECT_EQ(noticeColor, QColor(Qt::red));
  EXPECT_EQ(Commands.NoticeColorCode, 2);
}

TEST_F(UpdateCheck, ProxyModes) {
  // The two servers report different versions, so NewerVersion tells which of them answered: 301
  // from the proxy sets it, 300 from the server does not.
  TestServer proxy;
  proxy.bodies["/version"] = "301";
  server.bodies["/version"] = "300";
  server.bodies["/notice"] = "0";
  app::App.StartCounter = 1;  // no notice
  Connection.ProxyAddress = Cp(proxy.HostPort().section(':', 0, 0));
  Connection.ProxyPort = Cp(proxy.HostPort().section(':', 1));

  // Mode 2: through the proxy, which sees the whole address.
  Connection.ProxyMode = 2;
  ASSERT_TRUE(RunCheck());
  ASSERT_FALSE(proxy.requests.empty());
  EXPECT_TRUE(proxy.requests[0].startsWith("GET " + server.Url("/version").toLatin1()));
  EXPECT_TRUE(Commands.NewerVersion);  // the proxy's answer

  // Mode 3: local addresses bypass the proxy.
  proxy.requests.clear();
  server.requests.clear();
  Connection.ProxyMode = 3;
  ASSERT_TRUE(RunCheck());
  EXPECT_TRUE(proxy.requests.empty());
  // The version and the notice address are both fetched, even though no notice comes up.
  EXPECT_EQ(server.requests.size(), 2u);
  // The mode 2 run left this true and nothing here resets it, so the check itself must clear it.
  EXPECT_FALSE(Commands.NewerVersion);

  // Any other mode fetches nothing.
  for (int mode : {0, 4}) {
    server.requests.clear();
    Connection.ProxyMode = mode;
    // The completion callback must come even when nothing is fetched; otherwise RunCheck() would
    // time out.
    ASSERT_TRUE(RunCheck());
    EXPECT_TRUE(server.requests.empty()) << mode;
    EXPECT_FALSE(noticeShown);
  }
}

TEST_F(UpdateCheck, EmptyAddressesFetchNothing) {
  Connection.VersionUrl.clear();
  Connection.NoticeUrl.clear();
  ASSERT_TRUE(RunCheck());
  EXPECT_TRUE(server.requests.empty());
  EXPECT_FALSE(Commands.NewerVersion);
}

TEST_F(UpdateCheck, StallingServerIsGivenUpWhileTheProgramGoesOn) {
  server.stalled.insert("/version");
  server.stalled.insert("/notice");
  Connection.TimeoutMilliseconds = 600;
  // With a 20 ms ticker, a 600 ms timeout leaves time for about 30 ticks. A check that blocked the
  // event loop would hold them back.
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
  ticker.start(20);
  bool done = false;
  // Called directly because RunCheck() returns only after the wait, and the state right after the
  // call is what matters here.
  app::StartVersionCheck([&done] { done = true; });
  // The check does not wait for the network: it has not ended on return.
  // (No tight time bounds: the suite runs on loaded machines.)
  EXPECT_FALSE(done);
  ASSERT_TRUE(QTest::qWaitFor([&done] { return done; }, 15000));
  EXPECT_GT(ticks, 5);  // events kept running meanwhile
  EXPECT_FALSE(Commands.NewerVersion);
}

TEST_F(UpdateCheck, DownloadCommandAndHomePage) {
  server.bodies["/version"] = "300";
  app::DownloadLatestVersion();
  // The command takes no callback and its answer comes later, so the test waits for the visible
  // effect: a message here, an opened address below.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.empty(); }, 5000));
  EXPECT_EQ(messages.back(), QString::fromUtf8("KORVAL2の最新版がインストールされていますのでダウンロードの必要はありません。"));
  EXPECT_TRUE(opened.empty());

  server.bodies["/version"] = "305";
  app::DownloadLatestVersion();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !opened.empty(); }, 5000));
  EXPECT_EQ(opened.back(), "http://site.example/korval2.zip");  // only the page opens: nothing is run

  app::OpenHomePage();
  EXPECT_EQ(opened.back(), "http://site.example");

  app::SetConnectionTest([] { return false; });
  // Drops the earlier "already up to date" message, so that the count below covers only the
  // offline one.
  messages.clear();
  app::OpenHomePage();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], QString(10, ' ') + QString::fromUtf8("インターネットに接続されていません") + QString(10, ' '));
}

}  // namespace
