// The UI-script reader: any bytes as a script, played against a small window of every kind of control it drives
// (buttons, a plain and a number field, a popup, tabs). The platform is put back to its start after each script.
// Scripts run in a scratch folder of their own, emptied after each one, so that the pictures `snapshot` writes
// stay there; a snapshot line that names a path with a folder in it is left out.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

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

// The scratch folder, made and entered at the first script (the corpus folders are given as absolute paths) and
// removed when the program ends.
struct Scratch {
  std::filesystem::path folder;
  Scratch() {
    std::string name = (std::filesystem::temp_directory_path() / "tallisk-ui-script-fuzz-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) std::abort();
    folder = name;
    std::filesystem::current_path(folder);
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::current_path(folder.parent_path(), ignored);
    std::filesystem::remove_all(folder, ignored);
  }
};

const std::filesystem::path& ScratchFolder() {
  static const Scratch scratch;
  return scratch.folder;
}

// The script without the snapshot lines that could write outside the scratch folder.
std::string ConfinedScript(std::string_view script) {
  std::string kept;
  while (!script.empty()) {
    const std::size_t end = script.find('\n');
    const std::string_view line = script.substr(0, end == std::string_view::npos ? script.size() : end + 1);
    script.remove_prefix(line.size());
    if (line.find("snapshot") != std::string_view::npos && line.find('/') != std::string_view::npos) continue;
    kept.append(line);
  }
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path& scratch = ScratchFolder();
  platform::Reset();
  {
    const std::shared_ptr<Window> window = MakeWindow();
    std::istringstream in(ConfinedScript(std::string_view(reinterpret_cast<const char*>(data), size)));
    std::ostringstream out;
    UiScript().run(in, out);
  }
  platform::Reset();
  if (std::string_view(reinterpret_cast<const char*>(data), size).find("snapshot") == std::string_view::npos) return 0;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(scratch, ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
  return 0;
}
