/*
 * Turns a toolbar's contents into a list of button keys and separator marks, and rebuilds the bar
 * from such a list. Buttons are looked up among the bar's child actions by the key in their data,
 * so one taken off the bar can be put back by a later layout.
 */
#include "editor/shell/BarParts.h"

#include "common/CommandRegistry.h"
#include "editor/shell/ChromeIcons.h"

#include <QAction>
#include <QToolBar>

namespace {
constexpr const char* kSeparatorProperty = "pelluxSeparator";
}  // namespace

QToolBar* NewBar(const char* name, QWidget* parent, int iconSize) {
    auto* bar = new QToolBar(name, parent);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(iconSize, iconSize));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    return bar;
}

QAction* MakeBarButton(CommandRegistry& commands, QToolBar* bar, const ToolButtonSpec& spec) {
    QAction* action = commands.MakeAction(spec.key, QString::fromStdString(ButtonCaption(spec)), bar);
    action->setObjectName(QString("%1_%2").arg(bar->objectName(), spec.key));
    action->setIcon(ChromeIcon(spec.icon));
    action->setToolTip(QString::fromUtf8(spec.toolTip));
    action->setStatusTip(QString::fromUtf8(spec.description));
    return action;
}

QAction* ButtonAction(QToolBar* bar, const QString& key) {
    if (!bar)
        return nullptr;
    // Searches the children rather than bar->actions(), which would miss buttons not currently
    // placed on the bar.
    for (QAction* action : bar->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        if (!action->isSeparator() && action->data().toString() == key)
            return action;
    return nullptr;
}

ToolbarLayout CurrentLayout(QToolBar* bar) {
    ToolbarLayout layout;
    for (QAction* action : bar->actions())
        layout.push_back(action->isSeparator() ? std::string(kSeparator) : action->data().toString().toStdString());
    return layout;
}

// Empties the bar, then fills it in list order. A key with no matching button is skipped, and a
// repeated key ends at its last place, since adding an action again moves it: A, separator, A
// gives separator, A.
void ApplyLayout(QToolBar* bar, const ToolbarLayout& layout) {
    for (QAction* action : bar->actions()) {
        bar->removeAction(action);
        // removeAction() does not delete, so separators tagged below are deleted here or they
        // would pile up as children; buttons are kept for reuse.
        if (action->property(kSeparatorProperty).toBool())
            action->deleteLater();
    }
    for (const std::string& entry : layout) {
        if (entry == kSeparator) {
            bar->addSeparator()->setProperty(kSeparatorProperty, true);
        } else if (QAction* action = ButtonAction(bar, QString::fromStdString(entry))) {
            bar->addAction(action);
        }
    }
}
