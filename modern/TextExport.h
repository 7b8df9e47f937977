// The text export: the selected text or the whole story written by the host's RTF filter into the cache, read
// back as styled text and saved as RTF, Word, HTML or UTF-8 text, or handed to the mail program.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/calls/text_export.h"
#include "sdk/xtypes.h"

enum class ExportFormat : int64_t { kRTF = 0, kWord = 1, kHTML = 2, kPlainText = 3, kMail = 5 };

// The first host text filter whose code begins "QRT"; null when there is none.
XTTextFilter GetRTFTextFilter();

// Exports by "textExportType" (0 selection, 1 story) and "textExportFormat"; `workingFolder` holds the
// intermediate file ("" when there is no cache folder). With `openAfter` an exported file is opened.
void ExportText(boxid box, int64_t type, int64_t format, bool openAfter, const std::string& workingFolder);

// "mailto:?SUBJECT=&BODY=" and the body with every byte outside A-Z a-z 0-9 - . _ ~ percent-escaped.
std::string MailURLForBody(const std::string& body);
