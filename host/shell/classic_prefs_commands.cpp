// Shell commands of the classic hosts around the preferences file and the modal dialogs: the file decoded or as
// bytes, keys held physically, the displays, scripted alert answers, and ending the innermost modal dialog.
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "host/dialogs/dialog_manager.h"
#include "host/groups/prefs_files.h"
#include "host/shell/shell.h"
#include "platform/AtomicFile.h"
#include "platform/Answer.h"
#include "platform/KeyCodes.h"
#include "platform/Responder.h"
#include "platform/carbon/Displays.h"
#include "platform/carbon/Events.h"
#include "sdk/byte_record.h"

namespace host {

namespace {

// Lets a script inspect and replace the preferences file, hold keys, set the number of displays
// and end a modal dialog. For the file, ParseHex turns typed digits into bytes to write, and
// reading goes the other way, as a hex dump or through Decode. Decode reads fixed offsets through
// RecordBytes without bounds checks, so the prefs-file command compares the length with the host's
// record size first. PhysicalKey serves both hold and release, so the same names work in each.
constexpr std::size_t kMaxFixture = 4096;

bool IsClassic(Shell& shell) { return !shell.app().profile().info().modern; }

// digits is a minimum width, padded with zeros: 0x9 with 4 digits gives 0x0009, and a wider value
// is printed whole.
std::string Hex(uint32_t v, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%0*X", digits, v);
  return buf;
}

// The record's byte order: hosts 7 and 6 write it big-endian, the later classic hosts little-endian.
struct RecordBytes {
  // A reference, so the string must outlive this reader; the caller also guarantees that it is
  // long enough.
  const std::string& b;
  bool bigEndian;
  uint16_t U16(std::size_t at) const {
    const auto first = static_cast<uint8_t>(b[at]);
    // Through uint8_t first, as a plain char may be negative and would spread its sign bits over
    // the other byte.
    const auto second = static_cast<uint8_t>(b[at + 1]);
    // Bytes 12 34 give 0x1234 big-endian and 0x3412 little-endian.
    return static_cast<uint16_t>(bigEndian ? (first << 8) | second : first | (second << 8));
  }
  int16_t I16(std::size_t at) const { return static_cast<int16_t>(U16(at)); }
  int32_t I32(std::size_t at) const {
    // Both the halves and the bytes within them follow the byte order: 00 01 00 02 is 0x00010002
    // big-endian and 0x02000100 little-endian.
    const uint32_t high = bigEndian ? U16(at) : U16(at + 2);
    const uint32_t low = bigEndian ? U16(at + 2) : U16(at);
    return static_cast<int32_t>(low | (high << 16));
  }
};

// The record's fields by name, for the host's own record size (224 bytes host 9, 220 hosts 8, 7 and 6).
void Decode(Shell& shell, const RecordBytes& r, bool withNudgeStep) {
  auto& out = shell.out();
  const std::string& b = r.b;
  // The casts print each flag as a number from 0 to 255; a bare char would come out as a
  // character.
  out << "arrows " << int(uint8_t(b[0])) << " shift-return " << int(uint8_t(b[1])) << " context-panes "
      << int(uint8_t(b[2])) << " flag3 " << int(uint8_t(b[3])) << " effective-resolution " << int(uint8_t(b[4]))
      << "\n";
  out << "palette left " << r.I16(8) << " top " << r.I16(0x0A) << " width " << r.I16(0x0C) << " height "
      << r.I16(0x0E) << "\n";
  out << "open-at-launch " << r.I32(0x10) << "\n";
  // Eight entries of 20 bytes, of which the first ten are shown. The last starts at 0x14 + 140 =
  // 0xA0 and ends at 0xB4, where the nudge step is read.
  for (int k = 0; k < 8; ++k) {
    const std::size_t at = 0x14 + static_cast<std::size_t>(k) * 20;
    out << "shortcut " << k << " key " << r.I16(at) << " char " << Hex(r.U16(at + 2), 2) << " modifiers "
        << Hex(r.U16(at + 4), 4) << " mask " << Hex(r.U16(at + 6), 4) << " class " << r.I16(at + 8) << "\n";
  }
  // A 220-byte record also has bytes at 0xB4, so the flag, not the length, decides whether they
  // are shown as a nudge step.
  if (withNudgeStep) out << "nudge-step " << FormatPoints(r.I32(0xB4)) << "\n";
}

std::optional<std::string> ParseHex(const std::vector<std::string>& words, std::size_t from) {
  std::string out;
  std::string digits;
  // The words are joined before pairing, so spaces may fall anywhere: "0 A1B" gives the bytes 0A
  // and 1B. No digits at all give an empty string, not nullopt.
  for (std::size_t i = from; i < words.size(); ++i) digits += words[i];
  if (digits.size() % 2 != 0 || digits.size() / 2 > kMaxFixture) return std::nullopt;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    auto nibble = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    const int hi = nibble(digits[i]);
    const int lo = nibble(digits[i + 1]);
    // One bad digit rejects the whole input, so nothing partial is ever written.
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>((hi << 4) | lo);
  }
  return out;
}

// Modifier and key names as the `hold` command takes them.
std::optional<uint16_t> PhysicalKey(const std::string& name) {
  // Mac virtual key codes of the modifiers, tried before the general table so that the short names
  // cmd, alt and ctrl work too.
  if (name == "command" || name == "cmd") return 55;
  if (name == "shift") return 56;
  if (name == "option" || name == "alt") return 58;
  if (name == "control" || name == "ctrl") return 59;
  return platform::KeyCodes::codeOf(name);
}

}  // namespace

// Of these commands only prefs-file refuses a modern host.
void RegisterClassicPrefsCommands(Shell& shell) {
  shell.addCommand("prefs-file", "prefs-file [hex|write HEX...|delete]", [&shell](const std::vector<std::string>& a) {
    if (!IsClassic(shell)) return shell.fail("prefs-file is a command of the classic hosts");
    const std::string name = LastPreferencesFileName();
    // While the name is empty this is the folder itself, so each branch below tests the name
    // before it touches the path.
    const std::filesystem::path path = PreferencesFolder() / name;
    if (!a.empty() && a[0] == "write") {
      if (name.empty()) return shell.fail("the XTension has not named its preferences file yet");
      auto bytes = ParseHex(a, 1);
      if (!bytes) return shell.fail("usage: prefs-file write HEX... (pairs of hex digits, at most 4096 bytes)");
      std::error_code ec;
      // The error code is not looked at, because a folder that could not be made shows up as a
      // failed write on the next line.
      std::filesystem::create_directories(PreferencesFolder(), ec);
      if (!platform::AtomicFile::write(path.string(), *bytes)) return shell.fail("cannot write " + path.string());
      return true;
    }
    if (!a.empty() && a[0] == "delete") {
      if (a.size() != 1) return shell.fail("usage: prefs-file delete");
      std::error_code ec;
      // With an error code remove does not throw, and a file that is already gone still counts as
      // deleted.
      if (!name.empty()) std::filesystem::remove(path, ec);
      return true;
    }
    const bool hex = a.size() == 1 && a[0] == "hex";
    if (!a.empty() && !hex) return shell.fail("usage: prefs-file [hex|write HEX...|delete]");
    std::string bytes;
    std::error_code ec;
    if (name.empty() || !std::filesystem::is_regular_file(path, ec) ||
        !platform::AtomicFile::read(path.string(), bytes, 1 << 20)) {
      shell.out() << "no preferences file\n";
      return true;
    }
    shell.out() << "preferences file \"" << name << "\" length " << bytes.size() << "\n";
    if (hex) {
      for (std::size_t i = 0; i < bytes.size(); ++i) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(static_cast<uint8_t>(bytes[i])));
        // Sixteen bytes a line, and the last byte always ends its line: 20 bytes print as 16 and
        // 4.
        shell.out() << buf << ((i % 16 == 15 || i + 1 == bytes.size()) ? "\n" : " ");
      }
      return true;
    }
    const HostVersion version = shell.app().profile().version;
    const bool host9 = version == HostVersion::k9;
    const std::size_t expected = host9 ? 224 : 220;
    // This guards Decode's unchecked reads, the furthest of which ends at offset 183. Another
    // length is reported as output and does not fail the command.
    if (bytes.size() != expected) {
      shell.out() << "not a record of this host (" << expected << " bytes)\n";
      return true;
    }
    Decode(shell, RecordBytes{bytes, version == HostVersion::k7 || version == HostVersion::k6}, host9);
    return true;
  });

  shell.addCommand("hold", "hold KEY...", [&shell](const std::vector<std::string>& a) {
    if (a.empty()) return shell.fail("usage: hold KEY... (command, shift, option, control or a key name)");
    // All names are looked up before the first key goes down, so an unknown one leaves the
    // keyboard as it was.
    std::vector<uint16_t> keys;
    for (const auto& k : a) {
      auto code = PhysicalKey(k);
      if (!code) return shell.fail("unknown key \"" + k + "\"");
      keys.push_back(*code);
    }
    for (uint16_t k : keys) platform::carbon::Input::pressKey(k);
    return true;
  });

  shell.addCommand("release", "release [KEY...]", [&shell](const std::vector<std::string>& a) {
    if (a.empty()) {
      platform::carbon::Input::releaseAllKeys();
      return true;
    }
    for (const auto& k : a) {
      auto code = PhysicalKey(k);
      if (!code) return shell.fail("unknown key \"" + k + "\"");
      // Released as the words are read, unlike hold: keys named before an unknown one are already
      // up when the command fails.
      platform::carbon::Input::releaseKey(*code);
    }
    return true;
  });

  shell.addCommand("monitors", "monitors N", [&shell](const std::vector<std::string>& a) {
    // Exactly one character from 1 to 8, so subtracting '0' below gives the count directly; 10 and
    // 04 are refused.
    if (a.size() != 1 || a[0].size() != 1 || a[0][0] < '1' || a[0][0] > '8') return shell.fail("usage: monitors N (1 to 8)");
    platform::carbon::Displays::setCount(a[0][0] - '0');
    return true;
  });

  // `answer` (the next alert's, sheet's or panel's answer) is the palette commands' (palette_commands.cpp).

  for (const char* which : {"ok", "cancel"}) {
    // Worked out once and captured by value, so one handler body serves both commands and hands
    // endModal true for ok and false for cancel.
    const bool ok = std::string(which) == "ok";
    shell.addCommand(which, which, [&shell, ok](const std::vector<std::string>& a) {
      if (!a.empty()) return shell.fail(ok ? "usage: ok" : "usage: cancel");
      std::string error;
      if (!dialogs::DialogsOf(shell.app()).endModal(ok, &error)) return shell.fail(error);
      return true;
    });
  }
}

}  // namespace host
