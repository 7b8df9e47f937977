/*
 * Answers the system beep by recording one, whatever the duration.
 */
#include "platform/carbon/Sound.h"

#include "platform/Record.h"

namespace platform::carbon {

void SysBeep(int16_t) { Record::beep(); }

}  // namespace platform::carbon
