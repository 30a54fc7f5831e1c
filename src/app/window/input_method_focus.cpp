#include "app/window/input_method_focus.h"

#include <QGuiApplication>
#include <QWindow>

namespace app {

void KeepInputMethodAtTheKeyboard(QGuiApplication& application) {
  QObject::connect(&application, &QGuiApplication::focusObjectChanged, &application, [](QObject* told) {
    QWindow* keyboard = QGuiApplication::focusWindow();
    if (!keyboard) return;
    QObject* at = keyboard->focusObject();
    // The window with the keyboard tells it again, as Qt has it tell.
    if (told != at) emit keyboard->focusObjectChanged(at);
  });
}

}  // namespace app
