// The calls host 6 numbers differently from the later hosts. Each has its own declaration under its host-6 number,
// with the signature of its later twin; a host-6 build reaches it through the twin's name (XTCall maps the one onto
// the other), and the host-6 host answers it under that number only.
#pragma once

#include <cstdint>
#include <type_traits>

#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/host_commands.h"
#include "sdk/calls/host_dialogs.h"
#include "sdk/calls/story_text.h"
#include "sdk/hostcall.h"

// X(group, host-6 number, name of the later twin in that group).
#define XT_HOST6_TWINS(X)                          \
  X(xtxdctltab, 2321, AddTabPage)                  \
  X(xtxdctltab, 2317, SelectTabPage)               \
  X(xtxddev, 2362, GetDialogWindow)                \
  X(xtxdcore, 2082, RunModalDialog)                \
  X(xtxdcore, 2084, SetCurrentDialog)              \
  X(xtxdcore, 2085, RestoreCurrentDialog)          \
  X(xtxdcore, 2135, SetItemRect)                   \
  X(xtxdctlssi, 2313, DeclareSSI)                  \
  X(xtxdctllst, 2206, DeclareDynamicList)          \
  X(xtxdctllst, 2207, FillListFromMenu)            \
  X(xtxdctllst, 2212, AddRow)                      \
  X(xtspell, 1689, GetHostResourceFile)            \
  X(xtdialog, 4437, OpenHostPreferences)           \
  X(xtgetsettext, 849, GetSelection)               \
  X(xttext, 1936, RedrawText)

// The declaration a host-6 build calls for a later one: its twin, or itself when host 6 numbers it alike.
template <class Call>
struct Host6Form {
  using type = Call;
};

#define XT_HOST6_TWIN(GROUP, NUMBER, NAME)                                               \
  namespace host6::GROUP {                                                               \
  struct NAME {                                                                          \
    using Twin = ::GROUP::NAME;                                                          \
    static constexpr GroupSlot kSlot = Twin::kSlot;                                      \
    static constexpr int32_t kNumber = NUMBER;                                           \
    static constexpr const char* kName = #GROUP " " #NUMBER;                             \
    using Result = Twin::Result;                                                         \
    using Fn = Twin::Fn;                                                                 \
  };                                                                                     \
  }                                                                                      \
  template <>                                                                            \
  struct Host6Form<::GROUP::NAME> {                                                      \
    using type = host6::GROUP::NAME;                                                     \
  };
XT_HOST6_TWINS(XT_HOST6_TWIN)
#undef XT_HOST6_TWIN

// Host 6 only: made on the selected box before its text is read.
namespace host6::xtbox {
XT_HOSTCALL(xtbox, 218, PrepareBoxText, XTResult, (boxid))
}  // namespace host6::xtbox

// Host 6 only: a story's style runs of one kind with their attribute records.
namespace textrun {
inline constexpr int16_t kCharacter = 0;  // records: the 112-byte character-attribute block
inline constexpr int16_t kParagraph = 1;  // records: the 96-byte paragraph-format record
}  // namespace textrun
namespace host6::xtgetsettext {
// The story's runs of the kind: a count and a new handle of {i32 record id, i32 length} records the caller disposes.
// Neighbouring runs have different records; one id names one record for as long as the text is unchanged.
XT_HOSTCALL(xtgetsettext, 3096, GetTextRuns, XTResult, (XTTextHandle, int16_t, int32_t*, XTHandle*))
// The attribute record of a run's id (kind, id, &record of the kind's size). Non-zero: no such record.
XT_HOSTCALL(xtgetsettext, 3097, GetTextRunRecord, XTResult, (XTTextHandle, int16_t, int32_t, void*))
}  // namespace host6::xtgetsettext

// The renumbering as data, for the host's host-6 table and for listing it.
struct Host6Number {
  GroupSlot slot;
  int32_t later;  // the number in hosts 7 and later
  int32_t host6;
};

inline constexpr Host6Number kHost6Numbers[] = {
#define XT_HOST6_ROW(GROUP, NUMBER, NAME) {::GROUP::NAME::kSlot, ::GROUP::NAME::kNumber, NUMBER},
    XT_HOST6_TWINS(XT_HOST6_ROW)
#undef XT_HOST6_ROW
};
