#pragma once
// The windows of the platform layer's message boxes: the box that asks the
// user and the system's sound, installed into plat::MessageWindow.
namespace plat {

void InstallMessageWindow();

}  // namespace plat
