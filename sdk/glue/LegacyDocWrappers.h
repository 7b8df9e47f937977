// The host's legacy document wrappers under their host names, over the numbered calls.
#pragma once

// The current document is a print layout; false for a web or an interactive layout, and with no document.
bool IsPrintDoc();
