#pragma once
// The icons shipped with the program (Oxygen), by their theme names.
#include <QIcon>
#include <QString>

// An icon by its theme name ("document-save"), in every size shipped.
QIcon ChromeIcon(const QString& name);
