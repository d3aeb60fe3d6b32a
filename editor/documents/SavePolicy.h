#pragma once
// What a save of a document does around the write itself: the backup copy of
// the old file, leaving a read-only file alone, the preview copy, and the
// messages the window shows about them.
#include "editor/documents/AtomicFile.h"
#include "editor/documents/TextEncoding.h"

#include <string>
#include <vector>

// Copies the file as it is on disk (its bytes unchanged) into the backup
// folder (the BackupPath option as stored), creating the folder when it is
// missing. A later copy of the same file name replaces the earlier one.
FileWriteResult MakeBackupCopy(const std::string& filePath, const std::string& backupPathOption);
// The same copy under another name in the backup folder (a search run gives a
// second file of the same name a name of its own).
FileWriteResult MakeBackupCopy(const std::string& filePath, const std::string& backupPathOption,
                               const std::string& copyName);

struct SaveRules {
    bool Backup = false;       // Save with the Backup option on: copy the old file first
    std::string BackupFolder;  // the BackupPath option as stored
    bool SkipReadOnly = true;  // Save and Save All leave a read-only file unwritten
};

enum class SaveStatus {
    Saved,        // written: mark the document saved
    ReadOnly,     // a read-only file, left as it is: the document stays changed
    Unencodable,  // the encoding cannot hold a character: nothing written, ask about UTF-8
    Failed,       // the write failed: Reason says why; the document stays changed
};

struct SaveResult {
    SaveStatus Status = SaveStatus::Saved;
    std::string Reason;
    std::vector<UnencodableCharacter> Unencodable;  // when Unencodable
    size_t UnencodableCount = 0;
    bool BackupMade = false;
    std::string BackupReason;  // a backup that was asked for and failed (the save goes on)
};

// Writes a document's text to its file: encode; when the file exists, make
// the backup copy if asked, then leave a read-only file alone if asked; then
// write atomically. Nothing is written (and no backup made) when the text
// cannot be encoded.
SaveResult SaveTextFile(const std::string& path, const std::string& text, TextEncoding encoding, bool bom,
                        const SaveRules& rules);

// The preview copy of a document (path from PreviewPath): written in the
// document's encoding, or as UTF-8 with a byte-order mark (which browsers
// recognise) when that encoding cannot hold the text. The document itself is
// not touched.
FileWriteResult WritePreviewCopy(const std::string& previewPath, const std::string& text, TextEncoding encoding,
                                 bool bom);

// ---- Messages (lines separated by character 13, like the close query) ----

// "The file : "<path>" could not be saved..." + reason.
std::string SaveFailedMessage(const std::string& path, const std::string& reason);
// A save whose backup copy could not be made: the file is saved all the same.
// Told once per backup folder in a run.
std::string BackupFailedMessage(const std::string& backupFolder, const std::string& reason);
// A read-only file that Save did not write.
std::string ReadOnlyFileMessage(const std::string& path);
// The question when the file's encoding cannot hold a character: Yes saves
// the file as UTF-8 from then on, No/Cancel leaves the document unsaved.
std::string SaveAsUtf8Question(const std::string& path, const std::string& text, const SaveResult& result);
