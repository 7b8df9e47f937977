// The UI-script reader: any bytes as a script, played against a small window of every kind of control it drives
// (buttons, a plain and a number field, a popup, tabs). The platform is put back to its start after each script.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "platform/Reset.h"
#include "platform/cocoa/Alert.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/NumberFormatter.h"
#include "platform/cocoa/OpenPanel.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/TabView.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/UiScript.h"
#include "platform/cocoa/Window.h"

using namespace platform::cocoa;

namespace {

std::shared_ptr<Window> MakeWindow() {
  auto window = Window::create("Installer", makeRect(0, 0, 400, 300));
  auto name = std::make_shared<TextField>("applicationName", "Please choose", false);
  auto choose = std::make_shared<Button>("chooseApplicationButton", "Choose...");
  choose->setAction([field = name.get()](Control&) {
    OpenPanel panel;
    panel.setMessage("Choose an application:");
    panel.setAllowedFileTypes({"app"});
    if (panel.runModal() != ModalResponse::OK) return;
    Alert alert;
    alert.setMessageText("Chosen " + panel.path().value_or(""));
    alert.addButton("Continue Anyway");
    alert.addButton("Cancel");
    if (alert.runModal() == Alert::FirstButtonReturn) field->setStringValue(panel.path().value_or(""));
  });
  auto install = std::make_shared<Button>("installButton", "Install");
  auto count = std::make_shared<TextField>("countField", "1");
  auto formatter = std::make_shared<NumberFormatter>();
  formatter->setMinimum(-100);
  formatter->setMaximum(1000);
  count->setFormatter(formatter);
  auto popup = std::make_shared<PopUpButton>("kindPopUp");
  popup->addItem("Text");
  popup->addItem("Pictures");
  auto tabs = std::make_shared<TabView>("tabs");
  tabs->addItem(std::make_shared<TabViewItem>("a", "First"));
  tabs->addItem(std::make_shared<TabViewItem>("b", "Second"));
  for (std::shared_ptr<View> view : std::initializer_list<std::shared_ptr<View>>{choose, install, name, count, popup, tabs}) {
    window->contentView()->addSubview(view);
  }
  window->setDelegate(WindowDelegate{nullptr, [](Window&) { Application::shared().terminate(); }});
  window->makeKeyAndOrderFront();
  return window;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Reset();
  {
    const std::shared_ptr<Window> window = MakeWindow();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    UiScript().run(in, out);
  }
  platform::Reset();
  return 0;
}
