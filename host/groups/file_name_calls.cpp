// xtfile 3295 (a file's long name from its FSSpec) and xtpage 3596 (a page's number as shown).
#include <cstring>
#include <filesystem>
#include <string>

#include "host/app/host_app.h"
#include "host/groups/all_groups.h"
#include "host/groups/doc_refs.h"
#include "host/groups/host_strings.h"
#include "sdk/calls/file_names.h"

namespace host {

namespace {

constexpr XTResult kParamErr = -50, kFileNotFound = -43, kFolderNotFound = -120;
constexpr std::size_t kNameBuffer = 256;

namespace fm = platform::carbon;

XTResult GetLongFileName(const fm::FSSpec* spec, char* out) {
  if (out == nullptr) return kParamErr;
  out[0] = '\0';
  if (spec == nullptr || spec->name[0] == 0 || spec->name[0] >= sizeof spec->name) return kParamErr;
  const std::string folder = fm::FSPathOfFolderId(spec->parID);
  if (folder.empty()) return kFolderNotFound;
  // The FSSpec's name: Mac OS Roman bytes, which FSMakeFSSpec only makes for names of one byte per character.
  const std::string name(reinterpret_cast<const char*>(spec->name + 1), spec->name[0]);
  if (name.find('/') != std::string::npos || name == "." || name == "..") return kParamErr;
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::path(folder) / name;
  if (!std::filesystem::exists(path, ec)) return kFileNotFound;
  std::string onDisk = path.filename().string();
  std::size_t cut = std::min(onDisk.size(), kNameBuffer - 1);
  while (cut > 0 && cut < onDisk.size() && (static_cast<uint8_t>(onDisk[cut]) & 0xC0) == 0x80) --cut;
  std::memcpy(out, onDisk.data(), cut);
  out[cut] = '\0';
  return 0;
}

// Sections are not modelled: a page shows its sequence number.
XTResult GetPageNumberText(int32_t docValue, int16_t page, QXStringRef* out) {
  if (out == nullptr) return kParamErr;
  *out = nullptr;
  const model::Layout* layout = LayoutOfDocValue(docValue);
  if (layout == nullptr || page < 1 || page > layout->PageCount()) return kParamErr;
  *out = MakeHostString(Utf8ToUtf16(std::to_string(page)));
  return 0;
}

}  // namespace

void RegisterFileNameCalls(GroupRegistry& groups) {
  groups.implement<xtfile::GetLongFileName>(&GetLongFileName);
  groups.implement<xtpage::GetPageNumberText>(&GetPageNumberText);
}

}  // namespace host
