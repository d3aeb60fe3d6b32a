/*
 * Builds a captioned tool window whose label is rewritten for each file, and passes itself and its
 * owner to CentreOn when it becomes active.
 */
#include "editor/search/frmSearching.h"

#include "common/Centre.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

frmSearching::frmSearching(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), owner_(owner) {
    setObjectName("frmSearching");
    setWindowTitle("Searching Files");
    lblFilename = new QLabel(this);
    lblFilename->setObjectName("lblFilename");
    lblFilename->setMinimumWidth(380);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(new QLabel("Searching file - ", this));
    layout->addWidget(lblFilename, 1);
}

void frmSearching::ShowFile(const QString& path) { lblFilename->setText(path); }

void frmSearching::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange also arrives when the window loses activation, so isActiveWindow() limits
    // the centring to gaining it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        CentreOn(*this, owner_);
}
