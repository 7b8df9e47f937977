// The layout reader: any bytes as a layout file. It answers either a loaded layout or a message, never both.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/io/layout_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host::model::Model model;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const host::io::LoadResult result = host::io::LoadLayoutText(text, "fuzz.json", model);
  if (result.ok == !result.message.empty()) __builtin_trap();
  if (result.ok && model.CurrentLayout() == nullptr) __builtin_trap();
  return 0;
}
