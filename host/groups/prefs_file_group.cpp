// xtfile 4916 / 4917 / 2795 and the length, read, write and set-length calls on their references: the classic
// preferences file, in the host's preferences folder, read whole at open and written whole (atomically) at close.
#include "host/groups/prefs_files.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <system_error>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/host_strings.h"
#include "platform/AtomicFile.h"
#include "platform/cocoa/SearchPaths.h"
#include "sdk/calls/preferences_file.h"

namespace host {

namespace {

// These are the classic Mac OS result codes, returned to the caller as they are.
constexpr XTResult kParamErr = -50;
constexpr XTResult kFileNotFound = -43;
constexpr XTResult kEndOfFile = -39;
constexpr XTResult kIOError = -36;
constexpr XTResult kTooManyOpen = -42;
// A preferences file is a few hundred bytes; a larger one is still read, up to this.
constexpr std::size_t kMaxFileSize = 1 << 20;
constexpr int kMaxOpenFiles = 32;

// One open reference with its own copy of the file's bytes. Opening the same name twice gives two
// separate copies, and neither sees the other's edits before they are written.
struct OpenFile {
  std::filesystem::path path;
  std::string bytes;
  // Set by Write and SetLength; a close without it leaves the disk alone.
  bool dirty = false;
};

struct PrefsFiles {
  std::map<XTPrefsFileRef, OpenFile> open;
  XTPrefsFileRef next = 1;
  std::string lastName;
};

PrefsFiles& Files() {
  static PrefsFiles files;
  return files;
}

// Needs a running host. ForgetPreferencesFiles asks for the current host itself, since it may run
// when there is none.
HostApp& App() { return *HostApp::Current(); }

// A file name of the folder, never a path.
bool ValidName(const std::u16string& name, std::string* out) {
  *out = Utf16ToUtf8(name);
  // The limit counts UTF-8 bytes, not characters: 128 letters of two bytes each make 256 and are
  // refused.
  if (out->empty() || out->size() > 255 || *out == "." || *out == "..") return false;
  return out->find('/') == std::string::npos && out->find('\0') == std::string::npos;
}

// The pointer leads into the map and holds until that reference is closed or all are forgotten.
OpenFile* Find(XTPrefsFileRef ref) {
  auto it = Files().open.find(ref);
  return it == Files().open.end() ? nullptr : &it->second;
}

XTResult OpenPreferencesFile(QXStringRef name, int32_t, int32_t, XTPrefsFileRef* out) {
  if (out == nullptr) return kParamErr;
  *out = kNoPrefsFile;
  std::string file;
  if (name == nullptr || !ValidName(name->text, &file)) return kParamErr;
  // Recorded as soon as the name is valid, so an open that then fails still counts as the last
  // name given.
  Files().lastName = file;
  if (App().profile().fails("xtfile 4916")) return kIOError;
  if (Files().open.size() >= kMaxOpenFiles) return kTooManyOpen;
  const std::filesystem::path path = PreferencesFolder() / file;
  std::error_code ec;
  // Opening never creates a file; a caller that gets this code has to call CreatePreferencesFile
  // first.
  if (!std::filesystem::is_regular_file(path, ec)) return kFileNotFound;
  OpenFile f;
  f.path = path;
  if (!platform::AtomicFile::read(path.string(), f.bytes, kMaxFileSize)) return kIOError;
  const XTPrefsFileRef ref = Files().next;
  // References run from 1 to 30000 and then start again at 1.
  Files().next = static_cast<XTPrefsFileRef>(ref >= 30000 ? 1 : ref + 1);
  Files().open[ref] = std::move(f);
  // Balanced by the -1 in ClosePreferencesFile or in ForgetPreferencesFiles.
  App().countObject("preferences file", +1);
  *out = ref;
  return 0;
}

XTResult CreatePreferencesFile(QXStringRef name) {
  std::string file;
  if (name == nullptr || !ValidName(name->text, &file)) return kParamErr;
  Files().lastName = file;
  if (App().profile().fails("xtfile 4917")) return kIOError;
  const std::filesystem::path folder = PreferencesFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // An existing file counts as success and keeps its contents.
  if (std::filesystem::exists(folder / file, ec)) return 0;
  return platform::AtomicFile::write((folder / file).string(), "") ? 0 : kIOError;
}

// The reference is gone after this call even when the write fails, so the caller cannot retry with
// it and the unsaved edits are lost.
XTResult ClosePreferencesFile(XTPrefsFileRef ref, int32_t) {
  auto it = Files().open.find(ref);
  if (it == Files().open.end()) return kParamErr;
  XTResult result = 0;
  // The set failure is asked for only when there is something to write; closing an unchanged file
  // succeeds regardless.
  if (it->second.dirty && (App().profile().fails("xtfile 2795") ||
                           !platform::AtomicFile::write(it->second.path.string(), it->second.bytes))) {
    result = kIOError;
  }
  Files().open.erase(it);
  App().countObject("preferences file", -1);
  return result;
}

XTResult GetLength(XTPrefsFileRef ref, int32_t* out) {
  OpenFile* f = Find(ref);
  if (f == nullptr || out == nullptr) return kParamErr;
  *out = static_cast<int32_t>(f->bytes.size());
  return 0;
}

// The count goes in as the bytes wanted and comes out as the bytes copied. With 10 bytes held,
// offset 8 and count 4 copy 2 bytes, set the count to 2 and return end of file.
XTResult Read(XTPrefsFileRef ref, int32_t offset, int32_t* count, void* buffer) {
  OpenFile* f = Find(ref);
  if (f == nullptr || count == nullptr || *count < 0 || offset < 0 || (buffer == nullptr && *count > 0)) {
    return kParamErr;
  }
  const std::size_t size = f->bytes.size();
  // An offset past the end is pulled back to it, so the subtraction below cannot wrap and nothing
  // is copied.
  const std::size_t from = std::min<std::size_t>(static_cast<std::size_t>(offset), size);
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(*count), size - from);
  if (n > 0) std::memcpy(buffer, f->bytes.data() + from, n);
  // Has to be worked out before the count is overwritten.
  const bool shortRead = n < static_cast<std::size_t>(*count);
  *count = static_cast<int32_t>(n);
  return shortRead ? kEndOfFile : 0;
}

XTResult Write(XTPrefsFileRef ref, int32_t offset, int32_t* count, const void* buffer) {
  OpenFile* f = Find(ref);
  if (f == nullptr || count == nullptr || *count < 0 || offset < 0 || (buffer == nullptr && *count > 0)) {
    return kParamErr;
  }
  if (App().profile().fails("xtfile 4920")) return kIOError;
  // Two non-negative 32-bit values always fit when added as size_t, so the limit check sees the
  // true end.
  const std::size_t end = static_cast<std::size_t>(offset) + static_cast<std::size_t>(*count);
  // A write is all or nothing: one that would pass the limit changes no byte.
  if (end > kMaxFileSize) return kIOError;
  // Fills a gap with zeros: 2 bytes written at offset 14 of a 10-byte file make it 16 long, with
  // bytes 10 to 13 zero.
  if (f->bytes.size() < end) f->bytes.resize(end, '\0');
  if (*count > 0) std::memcpy(f->bytes.data() + offset, buffer, static_cast<std::size_t>(*count));
  f->dirty = true;
  return 0;
}

// Cuts the bytes or pads them with zeros, in memory until close. A length over the limit is a
// parameter error here, while Write answers an I/O error.
XTResult SetLength(XTPrefsFileRef ref, int32_t length) {
  OpenFile* f = Find(ref);
  if (f == nullptr || length < 0 || static_cast<std::size_t>(length) > kMaxFileSize) return kParamErr;
  f->bytes.resize(static_cast<std::size_t>(length), '\0');
  f->dirty = true;
  return 0;
}

}  // namespace

std::filesystem::path PreferencesFolder() {
  if (auto dir = platform::cocoa::SearchPaths::userPreferencesDirectory()) return *dir;
  return std::filesystem::path(platform::cocoa::SearchPaths::temporaryDirectory()) / "Preferences";
}

std::string LastPreferencesFileName() { return Files().lastName; }

void ForgetPreferencesFiles() {
  // Evens out the object count for each open file before the map is dropped. Closing them instead
  // would write the changed ones.
  for (std::size_t i = 0; i < Files().open.size(); ++i) {
    if (HostApp* app = HostApp::Current()) app->countObject("preferences file", -1);
  }
  // The name stays known across a restart of the host.
  const std::string name = Files().lastName;
  // Also sets the numbering back to 1.
  Files() = PrefsFiles{};
  Files().lastName = name;
}

void RegisterPreferencesFileCalls(GroupRegistry& groups) {
  groups.implement<xtfile::OpenPreferencesFile>(&OpenPreferencesFile);
  groups.implement<xtfile::CreatePreferencesFile>(&CreatePreferencesFile);
  groups.implement<xtfile::ClosePreferencesFile>(&ClosePreferencesFile);
  groups.implement<xtfile::GetPreferencesFileLength>(&GetLength);
  groups.implement<xtfile::ReadPreferencesFile>(&Read);
  groups.implement<xtfile::WritePreferencesFile>(&Write);
  groups.implement<xtfile::SetPreferencesFileLength>(&SetLength);
}

}  // namespace host
