/*
 * Chains the current document's ID to its value, then to its reference, before asking about the
 * layout; a negative ID or a failed step gives false.
 */
#include "sdk/glue/LegacyDocWrappers.h"

#include "sdk/calls/documents.h"
#include "sdk/glue/xtglue.h"

bool IsPrintDoc() {
  const int16_t id = XTCall<xtdoc::GetCurDocID>();
  if (id < 0) return false;
  DocRef ref = nullptr;
  if (XTCall<xtdoc::GetDocRef>(XTCall<xtdoc::GetDocValue>(id), &ref) != 0 || ref == nullptr) return false;
  uint8_t print = 0;
  return XTCall<xtdoc::IsPrintLayout>(ref, &print) == 0 && print != 0;
}
