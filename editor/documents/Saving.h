#pragma once
// Saving documents: Save, Save As, Save All, the preview copy and autosave.
#include <QString>

inline constexpr int kSaveNormal = -1;
inline constexpr int kSavePreview = 0;

// Saves the document of a slot (Save As for one without a name). False when
// nothing was written: the dialog was cancelled or the write failed.
bool SaveDocument(int slot, int mode);
// Save As for the document of a slot; false when cancelled or failed.
bool SaveDocumentAs(int slot);
// Saves every open document in opening order; the autosave leaves documents
// without a name alone and asks nothing.
void SaveAllDocuments(bool autosave = false);
// Writes the active document's preview copy and returns its path ("" when
// nothing is open or the write failed).
QString SavePreviewCopy();

// The commands of the menus and tool buttons, on the active document.
void SaveActiveDocument();
void SaveActiveDocumentAs();

// One tick of the autosave timer.
void AutoSaveTick();
