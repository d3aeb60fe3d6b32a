#pragma once
// Saving documents.

inline constexpr int kSaveNormal = -1;

// Saves the document of a slot (Save As for one without a name). False when
// nothing was written: the dialog was cancelled or the write failed.
bool SaveDocument(int slot, int mode);
