/*
 * Takes over a tool tip event only when the tip would be read as rich text; other events are left
 * to the widget.
 */
#include "common/LiteralToolTips.h"

#include <QHelpEvent>
#include <QTabBar>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

bool ShowToolTipLiterally(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    auto* help = static_cast<QHelpEvent*>(event);
    QString tip = widget->toolTip();
    // Each tab has its own tip, so the position decides which one counts.
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        int index = tabs->tabAt(help->pos());
        if (index < 0)
            return false;
        tip = tabs->tabToolTip(index);
    }
    if (tip.isEmpty() || !Qt::mightBeRichText(tip))
        return false;
    // The escaped text sits inside real mark-up, where "pre" keeps its blanks and line breaks.
    QToolTip::showText(help->globalPos(), "<p style='white-space:pre'>" + tip.toHtmlEscaped() + "</p>", widget);
    return true;
}
