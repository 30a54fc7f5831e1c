#pragma once
// The version check and the web links. Every network read goes through
// FetchUrlText: asynchronous, with the user's proxy choice, the agent name
// "KORVAL2 User", never from a cache, ended by a timeout; a read that fails
// gives the empty text. Nothing the network returns is run: the download
// command only opens the download page in the browser.
#include <QObject>
#include <QString>
#include <functional>

class QNetworkReply;
class QTimer;

namespace app {

// Reads the whole body of a URL as text with every line break made CR LF,
// then calls done once (with "" on any failure or timeout). Proxy mode 2
// uses the proxy "host:port", 3 the same except for local addresses; any
// other mode the system's settings.
void FetchUrlText(const QString& url, int proxyMode, const QString& proxy, int timeoutMs,
                  std::function<void(const QString&)> done);

// Whether the internet can be reached; tests replace the test.
bool ConnectionAvailable();
using ConnectionTest = std::function<bool()>;
ConnectionTest SetConnectionTest(ConnectionTest test);

// The proxy text of the connection settings: address + ":" + port.
QString ProxyText();

// Reads a version text: the integer it holds, 0 when it is not one.
int VersionNumber(const QString& text);
// "301" becomes "3.01": a "." after the first character.
QString VersionDisplay(const QString& text);

// The start-up check: fetches the newest version number and the notice,
// and on every third start with a newer version shows the update notice.
// It runs while the program goes on; done is called when it has finished.
void StartVersionCheck(std::function<void()> done = {});
bool VersionCheckRunning();

// The update notice's first choice: opens the download in the browser and
// ends the program without saving settings (open documents are asked first).
void DownloadAndQuit();

}  // namespace app
