// Shell commands around pictures and what the product did with their files: a picture's file type as the host
// gives it, the sibling XTension's Utilities item, the file the Navigation dialog is answered with, the files and
// folders revealed and the applications launched, and the files the product opened.
#include <memory>
#include <string>
#include <vector>

#include "host/app/host_app.h"
#include "host/app/host_menus.h"
#include "host/shell/shell.h"
#include "platform/Record.h"
#include "platform/Responder.h"
#include "platform/carbon/Files.h"
#include "platform/cocoa/PictureServices.h"

namespace host {

namespace {

// A four-character code as written ('TIFF', TIFF) or a number (0, 0x54494646).
bool ParseTypeCode(const std::string& word, uint32_t* code) {
  std::string w = word;
  // Six characters with a quote at each end leave the four between them; other words are taken as
  // they are.
  if (w.size() == 6 && w.front() == '\'' && w.back() == '\'') w = w.substr(1, 4);
  // Four characters count as a code only if one of them is not a decimal digit, so 1234 is read as
  // the number.
  if (w.size() == 4 && w.find_first_not_of("0123456789") != std::string::npos) {
    *code = 0;
    // The first character ends in the highest byte: TIFF grows as 0x54, 0x5449, 0x544946,
    // 0x54494646. The cast keeps a character above 0x7F from being sign-extended over the bytes
    // before it.
    for (char c : w) *code = *code << 8 | static_cast<uint8_t>(c);
    return true;
  }
  try {
    std::size_t used = 0;
    // Base 0 lets the prefix choose the base: 0x for hexadecimal, a leading 0 for octal. stoul
    // throws on a word with no number or one too large, which the catch turns into false.
    const unsigned long v = std::stoul(w, &used, 0);
    // stoul stops at the first character it cannot use, so comparing used with the length rejects
    // a word like 12abc.
    if (used != w.size() || v > UINT32_MAX) return false;
    *code = static_cast<uint32_t>(v);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

// None of these commands checks the kind of host. The handlers hold the shell by reference, so it
// must outlive them.
void RegisterClassicPictureCommands(Shell& shell) {
  shell.addCommand("picture-type", "picture-type ITEM CODE|file", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 2) return shell.fail("usage: picture-type ITEM CODE|file");
    model::Item* item = shell.app().model().FindItem(shell.resolveItem(a[0]));
    if (item == nullptr || item->content != model::Content::kPicture) return shell.fail("not a picture box: " + a[0]);
    uint32_t code = 0;
    // Tested before ParseTypeCode, which would accept file as a four-character code. The quoted
    // form 'file' still reaches the parser and sets that code.
    if (a[1] == "file") {
      item->picture.type_override.reset();
    } else if (ParseTypeCode(a[1], &code)) {
      item->picture.type_override = code;
    } else {
      return shell.fail("not a type code: " + a[1]);
    }
    // Reached only once the override has been set or cleared; the failing paths leave the layout
    // unmarked.
    shell.app().model().NoteChanged(item->layout);
    return true;
  });

  shell.addCommand("utilities-item", "utilities-item TITLE", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 1) return shell.fail("usage: utilities-item TITLE");
    MenusOf(shell.app()).addSiblingUtilitiesItem(a[0]);
    return true;
  });

  shell.addCommand("volume", "volume FOLDER NAME", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 2 || a[0].empty() || a[1].empty()) return shell.fail("usage: volume FOLDER NAME");
    platform::cocoa::PictureServices::mountVolume(ExpandedPath(a[0]), a[1]);
    return true;
  });

  shell.addCommand("answer-file", "answer-file PATH", [&shell](const std::vector<std::string>& a) {
    if (a.size() != 1 || a[0].empty()) return shell.fail("usage: answer-file PATH");
    // The answer is queued, so this command has to come before the one that opens the dialog.
    platform::Responder::enqueue(platform::Answer::path(ExpandedPath(a[0])));
    return true;
  });

  // Counts the record entries already gone through, so each call lists only newer ones. It is
  // shared because the handler outlives this function and its copies must agree on the count.
  auto launched = std::make_shared<std::size_t>(0);
  shell.addCommand("launches", "launches", [&shell, launched](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: launches");
    const auto& entries = platform::Record::entries();
    // Fewer entries than were counted means the record was emptied: with 5 counted and 3 present,
    // all 3 are listed.
    if (*launched > entries.size()) *launched = 0;
    bool any = false;
    for (std::size_t i = *launched; i < entries.size(); ++i) {
      const auto kind = entries[i].kind;
      // Other kinds are skipped yet still counted as seen, so the flag, not the count, decides
      // whether "no launches" is printed.
      if (kind != platform::RecordEntry::Kind::Reveal && kind != platform::RecordEntry::Kind::Launch) continue;
      shell.out() << ShortenedPaths(entries[i].describe()) << "\n";
      any = true;
    }
    *launched = entries.size();
    if (!any) shell.out() << "no launches\n";
    return true;
  });

  auto opened = std::make_shared<std::size_t>(0);
  shell.addCommand("file-opens", "file-opens", [&shell, opened](const std::vector<std::string>& a) {
    if (!a.empty()) return shell.fail("usage: file-opens");
    const auto& openings = platform::carbon::FSForkOpenings();
    if (*opened > openings.size()) *opened = 0;
    for (std::size_t i = *opened; i < openings.size(); ++i) {
      shell.out() << ShortenedPaths("file-open \"" + openings[i].path + "\" -> " +
                                    std::to_string(openings[i].result))
                  << "\n";
    }
    // Every opening is printed, so no flag is needed: an unmoved count means the loop had nothing
    // to do. The test must come before the count is updated.
    if (*opened == openings.size()) shell.out() << "no file opens\n";
    *opened = openings.size();
    return true;
  });
}

}  // namespace host
