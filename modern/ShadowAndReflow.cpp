/*
 * Asks each question with the answer preset to 0, so a call that writes nothing reads as no.
 */
#include "modern/ShadowAndReflow.h"

#include "sdk/calls/other_xtensions.h"
#include "sdk/glue/xtglue.h"

bool BoxIsShadowBox(boxid box) {
  uint8_t shadow = 0;
  XTCall<dropshadowxt::IsShadowBox>(box, &shadow);
  return shadow != 0;
}

bool DocumentIsReflow(int32_t layout) {
  uint8_t reflow = 0;
  XTCall<dpreflowxt::IsReflowLayout>(layout, &reflow);
  return reflow != 0;
}
