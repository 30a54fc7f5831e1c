#pragma once
// The system's message boxes. Tests install a responder that answers in
// place of the user and sees what was asked.
#include <QString>
#include <functional>

namespace plat {

enum class MbButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MbIcon { None, Information, Warning, Question, Error };
enum class MbAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
  QString text;
  QString caption;
  MbButtons buttons = MbButtons::Ok;
  MbIcon icon = MbIcon::None;
};

// A box of the system itself: caption "KORVAL2" unless given.
MbAnswer MessageBox(const QString& text, MbButtons buttons = MbButtons::Ok, MbIcon icon = MbIcon::Warning,
                    const QString& caption = QStringLiteral("KORVAL2"));

// A box of the window library: captions "確認", "情報", "警告", "エラー" by icon.
MbAnswer LibraryMessage(const QString& text, MbIcon icon, MbButtons buttons);

// Shows "KORVAL2" error text for failures that must be reported.
void ShowError(const QString& text);

using MessageResponder = std::function<MbAnswer(const MessageRequest&)>;
// Installs a responder (empty to remove). Returns the previous one.
MessageResponder SetMessageResponder(MessageResponder responder);

// Sound of a refused key or action.
void Beep();

// What platform/ui installs at start-up: the message box window that asks
// the user, and the system's sound. Without them a box takes its default
// answer, as it does without a screen, and Beep is silent.
struct MessageWindowHooks {
  std::function<MbAnswer(const MessageRequest&)> Ask;
  std::function<void()> Beep;
};
inline MessageWindowHooks MessageWindow;

}  // namespace plat
