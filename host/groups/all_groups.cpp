// Every host call the simulated host implements, group by group.
#include "host/app/host_app.h"
#include "host/dialogs/dialog_groups.h"
#include "host/dialogs/host_preferences.h"
#include "host/groups/all_groups.h"
#include "host/groups/colour_calls.h"
#include "host/groups/host_commands.h"
#include "host/groups/item_commands.h"
#include "host/groups/prefs_files.h"

namespace host {

// Passes one registry through the groups in turn, and each adds its own implementations to it, as
// RegisterMetaListCalls does by pairing a call's declaration with a function. A new group needs
// both a declared Register function and a line here: a forgotten line still compiles, but the
// group's calls are then not registered by this function.
void RegisterAllHostCalls(GroupRegistry& groups) {
  RegisterStringCalls(groups);
  RegisterApplicationCalls(groups);
  RegisterMeasurementCalls(groups);
  RegisterMenuCalls(groups);
  RegisterMemoryCalls(groups);
  RegisterDocCalls(groups);
  RegisterDocDisplayCalls(groups);
  RegisterPrefsCalls(groups);
  RegisterGreekPicturesCalls(groups);
  RegisterProjectCalls(groups);
  RegisterPageCalls(groups);
  RegisterUtilityCalls(groups);
  RegisterBoxCalls(groups);
  RegisterInfoCalls(groups);
  RegisterBoxRecordCalls(groups);
  RegisterFixedRectCalls(groups);
  RegisterGeometryCalls(groups);
  RegisterShapeCalls(groups);
  RegisterSpreadCalls(groups);
  RegisterLineListCalls(groups);
  RegisterHiddenCalls(groups);
  RegisterPictureCalls(groups);
  RegisterPlatformStringCalls(groups);
  RegisterTextCalls(groups);
  RegisterTextEngineCalls(groups);
  RegisterUndoCalls(groups);
  RegisterTextFormatCalls(groups);
  RegisterFontCalls(groups);
  RegisterParagraphFormatCalls(groups);
  RegisterTextFilterCalls(groups);
  RegisterGuideCalls(groups);
  RegisterFileCalls(groups);
  RegisterDocMeasureCalls(groups);
  RegisterWapCalls(groups);
  RegisterBoxWalkCalls(groups);
  RegisterMasterCalls(groups);
  RegisterPictureFileCalls(groups);
  RegisterClassicPictureFileCalls(groups);
  RegisterStringObjectCalls(groups);
  RegisterBoxFactCalls(groups);
  RegisterLayersAndColourCalls(groups);
  RegisterURICalls(groups);
  RegisterFilterCalls(groups);
  RegisterBoxWalkBackCalls(groups);
  RegisterSpreadHandleCalls(groups);
  RegisterOtherXTensionEntries(groups);
  RegisterXTensionCalls(groups);
  RegisterLegacyLayoutCalls(groups);
  // The dialog groups live in the nested namespace host::dialogs, which a plain name used in host
  // does not reach, so these calls carry the prefix.
  dialogs::RegisterDialogCoreCalls(groups);
  dialogs::RegisterDialogItemCalls(groups);
  dialogs::RegisterDialogChoiceCalls(groups);
  dialogs::RegisterDialogListCalls(groups);
  // Binds the nine display-list calls. The owner procedures recorded through one of them are those
  // DrawOwnerEntries later looks up, so owner entries depend on this line to be drawn.
  dialogs::RegisterMetaListCalls(groups);
  dialogs::RegisterHostDialogCalls(groups);
  RegisterPreferencesFileCalls(groups);
  RegisterHostCommandCalls(groups);
  RegisterUnicodeConversionCalls(groups);
  RegisterFileNameCalls(groups);
  RegisterLegacyItemCalls(groups);
  RegisterColourCalls(groups);
  RegisterItemCommandCalls(groups);
}

}  // namespace host
