/*
 * Saves a document's text to disk and words the messages about what went wrong. SaveTextFile
 * settles the encoding before it touches any file, then handles the backup and the read-only
 * check, and writes last; it shows nothing itself but returns a SaveResult. The message functions
 * turn such results into text for the caller to show. A backup is a side matter: its failure is
 * recorded next to the save's own status and does not stop the write.
 */
#include "editor/documents/SavePolicy.h"

#include "editor/documents/FileNames.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

size_t LineOfOffset(const std::string& text, size_t offset) {
    size_t line = 1;
    offset = std::min(offset, text.size());
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n')
            ++line;
        else if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))
            ++line;
    }
    return line;
}

}  // namespace

FileWriteResult MakeBackupCopy(const std::string& filePath, const std::string& backupPathOption) {
    return MakeBackupCopy(filePath, backupPathOption, FileTitleOf(filePath));
}

FileWriteResult MakeBackupCopy(const std::string& filePath, const std::string& backupPathOption,
                               const std::string& copyName) {
    const std::string folder = LocalFolder(backupPathOption);
    if (folder.empty())
        return {false, FileErrorText(ENOENT)};
    // An error here is not lost: if the folder is really missing, the write into it below fails
    // and gives the reason.
    std::error_code ignored;  // a folder that is already there is fine
    std::filesystem::create_directories(folder, ignored);
    std::string bytes;
    // The file is read completely before the copy is written, so a failed read leaves an earlier
    // backup as it was.
    if (int error = ReadFileBytes(filePath, bytes))
        return {false, FileErrorText(error)};
    return WriteFileAtomically(JoinPath(folder, copyName), bytes);
}

SaveResult SaveTextFile(const std::string& path, const std::string& text, TextEncoding encoding, bool bom,
                        const SaveRules& rules) {
    SaveResult result;
    // UTF-8 text goes out as it stands; only Windows-1252 needs new bytes.
    EncodedText encoded;
    if (encoding == TextEncoding::Windows1252) {
        encoded = EncodeForFile(text, encoding, false);
        if (!encoded.Ok) {
            result.Status = SaveStatus::Unencodable;
            result.Unencodable = std::move(encoded.Unencodable);
            result.UnencodableCount = encoded.UnencodableCount;
            return result;
        }
    }

    // A path with no file yet has nothing to back up and no read-only mark to respect.
    if (PathExists(path)) {
        if (rules.Backup) {
            FileWriteResult backup = MakeBackupCopy(path, rules.BackupFolder);
            result.BackupMade = backup.Ok;
            result.BackupReason = backup.Reason;
        }
        // Checked after the backup, so a read-only file may get a backup copy even though it is
        // then left unwritten.
        if (rules.SkipReadOnly && IsReadOnlyFile(path)) {
            result.Status = SaveStatus::ReadOnly;
            return result;
        }
    }

    // The byte-order mark and the text are handed over as two views, which spares joining them
    // into another copy of a large text. Without a mark the first piece is empty.
    FileWriteResult written =
        encoding == TextEncoding::Windows1252
            ? WriteFileAtomically(path, encoded.Bytes)
            : WritePiecesAtomically(path, {bom ? kUtf8Bom : std::string_view(), std::string_view(text)});
    // Status starts out as Saved, so only a failure has to be entered.
    if (!written.Ok) {
        result.Status = SaveStatus::Failed;
        result.Reason = written.Reason;
    }
    return result;
}

FileWriteResult WritePreviewCopy(const std::string& previewPath, const std::string& text, TextEncoding encoding,
                                 bool bom) {
    if (encoding == TextEncoding::Windows1252) {
        EncodedText encoded = EncodeForFile(text, encoding, false);
        if (encoded.Ok)
            return WriteFileAtomically(previewPath, encoded.Bytes);
        // Falls through to the UTF-8 write below, with the mark forced on whatever the caller
        // passed.
        bom = true;
    }
    return WritePiecesAtomically(previewPath, {bom ? kUtf8Bom : std::string_view(), std::string_view(text)});
}

std::string SaveFailedMessage(const std::string& path, const std::string& reason) {
    return "The file : \"" + path + "\" could not be saved...\r" + reason + "\rThe document has not been saved.";
}

std::string BackupFailedMessage(const std::string& backupFolder, const std::string& reason) {
    // Names the folder as LocalFolder gives it, the same form MakeBackupCopy writes to, not the
    // option as stored.
    return "No backup copy could be made in the folder : \"" + LocalFolder(backupFolder) + "\"\r" + reason +
           "\rThe file has been saved without a backup. Until Pellux starts again, this is not said again for "
           "this folder: please check the Backup Path in Preferences.";
}

std::string ReadOnlyFileMessage(const std::string& path) {
    return "The file : \"" + path + "\" is read-only and has not been saved...\r"
           "Use Save As to save the document under another name.";
}

// The text must be the one given to SaveTextFile, because the offsets in the result point into it.
// Only the first character is named and the others are counted: a count of 3 adds "and 2 more".
std::string SaveAsUtf8Question(const std::string& path, const std::string& text, const SaveResult& result) {
    std::string question = "The file : \"" + path + "\" is written as " + EncodingName(TextEncoding::Windows1252) +
                           ", which cannot hold ";
    if (!result.Unencodable.empty()) {
        const UnencodableCharacter& first = result.Unencodable.front();
        char code[16];
        // At least four hex digits, as code points are usually written: 0x142 becomes U+0142. The
        // longest, U+10FFFF, fits the buffer easily.
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(first.Code));
        question += "the character \"" + Utf8Encode(first.Code) + "\" (" + code + ") in line " +
                    std::to_string(LineOfOffset(text, first.Offset));
        if (result.UnencodableCount > 1)
            question += " and " + std::to_string(result.UnencodableCount - 1) + " more";
    } else {
        question += "every character of the text";
    }
    return question + ".\rWould you like to save it as UTF-8 ?";
}
