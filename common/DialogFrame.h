#pragma once
// The frame of a modal dialog: a caption and a close box, never a minimise
// or maximise button (a minimised modal dialog would leave its owner stuck),
// and the size its contents ask for, fitted again whenever they change.
#include <QLayout>
#include <QWidget>

// Called once the dialog's layout is set.
inline void UseModalDialogFrame(QWidget& dialog) {
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
    if (QLayout* layout = dialog.layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
}
