#pragma once
// The frame of a modal dialog: a caption and a close box, never a minimise
// or maximise button (a minimised modal dialog would leave its owner stuck).
#include <QWidget>

inline void UseModalDialogFrame(QWidget& dialog) {
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
}
