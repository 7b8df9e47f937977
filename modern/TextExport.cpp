/*
 * Turns a box's text into a document in two stages: a host filter writes an intermediate RTF file,
 * which is then read back as styled text and converted to the chosen format. The intermediate file
 * is the link between the stages, so being able to read it back serves as the test that the host
 * export worked. For file formats the destination is asked for first, so a cancelled panel ends
 * the export before the selection or the intermediate file is touched. Mail skips the panel and
 * leaves through a URL instead of a saved file.
 */
#include "modern/TextExport.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/cocoa/Alert.h"
#include "platform/cocoa/AttributedText.h"
#include "platform/cocoa/SavePanel.h"
#include "platform/cocoa/Sound.h"
#include "platform/cocoa/Workspace.h"
#include "sdk/calls/platform_strings.h"
#include "sdk/calls/story_text.h"
#include "sdk/calls/strings.h"
#include "sdk/glue/xtglue.h"

using namespace platform::cocoa;

namespace {

constexpr const char* kIntermediateName = "ExportedText.rtf";
constexpr int kOpenTries = 5;

void ShowAlert(const std::string& title, const std::string& message) {
  Alert alert;
  alert.setMessageText(title);
  alert.setInformativeText(message);
  alert.addButton("OK");
  alert.runModal();
}

const char* ProposedName(ExportFormat format) {
  switch (format) {
    case ExportFormat::kRTF: return "Untitled.rtf";
    case ExportFormat::kWord: return "Untitled.doc";
    case ExportFormat::kHTML: return "Untitled.html";
    default: return "Untitled.txt";
  }
}

// Mail (5) lies outside this range, so it gets no save panel and no destination.
bool IsFileFormat(int64_t format) { return format >= 0 && format <= 3; }

// The host writes the selection (or the whole story) of the box through the filter into the intermediate file.
void HostExport(boxid box, int64_t type, XTTextFilter filter, const std::string& path) {
  QXStringRef hostPath = nullptr;
  XTCall<qxstring::FromPlatformString>(path, &hostPath);
  XTURI uri = nullptr;
  if (hostPath != nullptr) XTCall<xturi::MakeURI>(hostPath, &uri);
  if (uri != nullptr && filter != nullptr) {
    XTTextHandle story = nullptr;
    int32_t s = 0, e = 0, length = 0;
    XTCall<xtgetsettext::GetSelection>(box, &story, &s, &e, &length);
    // The export call is given a box but no text range, so the range goes in through the
    // selection. With units 20 to 35 selected in a story of 500, type 1 selects 0 to 500 and any
    // other type sets 20 to 35 again.
    if (type == 1) {
      XTCall<xtgetsettext::SetSelection>(int32_t{0}, length, int16_t{0});
    } else {
      XTCall<xtgetsettext::SetSelection>(s, e, int16_t{0});
    }
    XTCall<xtfilter::ExportText>(uri, kTextFilterExportKind, int32_t{0}, box, filter);
    // Puts the user's range back; after a whole-story export everything would otherwise stay
    // selected.
    XTCall<xtgetsettext::SetSelection>(s, e, int16_t{0});
    XTCall<xttext::RedrawText>(int16_t{1});
  }
  // Released outside the block above, so a missing filter, or a path that gave no URI, does not
  // leak either reference.
  if (uri != nullptr) XTCall<xturi::ReleaseURI>(uri);
  if (hostPath != nullptr) XTCall<qxstring::Release>(hostPath);
}

}  // namespace

XTTextFilter GetRTFTextFilter() {
  XTTextFilter filter = nullptr;
  XTCall<xtfilter::FirstTextFilter>(int32_t{0}, &filter);
  while (filter != nullptr) {
    // Cleared on each pass, so a filter whose info call writes nothing is not matched by the code
    // of the filter before it.
    uint8_t code[5] = {0, 0, 0, 0, 0};
    int32_t kind = 0, flags = 0;
    XTCall<xtfilter::GetTextFilterInfo>(filter, code, &kind, &flags, int32_t{0}, int32_t{0});
    if (code[0] == 'Q' && code[1] == 'R' && code[2] == 'T') return filter;
    // A non-zero result ends the walk, since `filter` may then still hold the old value and the
    // loop would not end.
    if (XTCall<xtfilter::NextTextFilter>(int32_t{0}, &filter) != 0) break;
  }
  return nullptr;
}

std::string MailURLForBody(const std::string& body) {
  std::string escaped;
  // Taken as unsigned because isalnum is undefined for negative values, which UTF-8 bytes from
  // 0x80 up would be where char is signed. A space becomes %20 and the two bytes of "é" become
  // %C3%A9.
  for (unsigned char c : body) {
    if (std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
      escaped += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      escaped += hex;
    }
  }
  return "mailto:?SUBJECT=&BODY=" + escaped;
}

void ExportText(boxid box, int64_t type, int64_t format, bool openAfter, const std::string& workingFolder) {
  XTTextFilter filter = GetRTFTextFilter();
  std::string destination;
  if (IsFileFormat(format)) {
    SavePanel panel;
    panel.setNameFieldStringValue(ProposedName(static_cast<ExportFormat>(format)));
    if (panel.runModal() != ModalResponse::OK || !panel.path()) return;
    destination = *panel.path();
  }
  // A failed host export must not leave an earlier export's text to be taken for this one.
  const std::string intermediate =
      workingFolder.empty() ? std::string() : (std::filesystem::path(workingFolder) / kIntermediateName).string();
  if (!intermediate.empty()) {
    std::error_code ec;
    std::filesystem::remove(intermediate, ec);
    HostExport(box, type, filter, intermediate);
  }
  const std::optional<AttributedText> styled =
      intermediate.empty() ? std::nullopt : AttributedText::readRTFFile(intermediate);
  // Reached with no working folder, no matching filter or a failed host export alike: in each case
  // there is no file to read.
  if (!styled) {
    Sound::beep();
    ShowAlert("Error converting text file.", "Can't read temp file.");
    return;
  }
  switch (format) {
    case 0:
    case 1:
    case 2: {
      // Indexed by `format`, so the order must stay that of ExportFormat's values 0, 1 and 2.
      const TextDocumentType types[] = {TextDocumentType::RTF, TextDocumentType::Word, TextDocumentType::HTML};
      const std::optional<std::string> data = styled->dataOfType(types[format]);
      if (!data || data->empty()) {
        ShowAlert("Error creating data file.", "");
        return;
      }
      if (!platform::AtomicFile::write(destination, *data)) {
        ShowAlert("Error exporting text file.", "");
        return;
      }
      break;
    }
    case 3:
      if (!platform::AtomicFile::write(destination, styled->plainUtf8())) {
        ShowAlert("Error exporting text file.", "");
        return;
      }
      break;
    // Returns here because `destination` is empty for mail and must not reach the opening step
    // below.
    case 5:
      Workspace::openURL(MailURLForBody(styled->plainUtf8()));
      return;
    default:
      return;
  }
  if (openAfter) {
    // Looks for the file up to five times with a second between looks; a file that is already
    // there costs no wait. The open is requested even when the last look finds nothing.
    for (int i = 0; i < kOpenTries; ++i) {
      std::error_code ec;
      if (std::filesystem::exists(destination, ec)) break;
      platform::Clock::sleepFor(1.0);
    }
    Workspace::openFile(destination);
  }
}
