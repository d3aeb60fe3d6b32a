#pragma once
// Paths in QStrings. Qt's own file-name decoding turns every byte that is no
// UTF-8 into U+FFFD, and encoding that back names another file. A path held
// in a QString is therefore its text form (common/PathText.h): these two
// convert, and nothing else may (toStdString/fromStdString lose such bytes).
// Showing the QString to the user is fine; Qt's file classes (QFile,
// QFileInfo, QDir) are not, as they encode it again: act on the bytes.
#include "common/PathText.h"

#include <QString>

#include <string>
#include <string_view>

inline QString PathToQString(std::string_view path) {
    const std::string text = PathToText(path);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string PathFromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return PathFromText(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}
