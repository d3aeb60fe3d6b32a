#pragma once
// A window made on first use as a child of its owner, centred on it, and kept
// for the run: the next use finds it again by its object name.
#include "common/Centre.h"

#include <QWidget>

template <typename Window, typename Make>
Window* PersistentWindow(QWidget* owner, const char* name, Make make) {
    auto* window = owner->findChild<Window*>(name, Qt::FindDirectChildrenOnly);
    if (!window) {
        window = make();
        CentreOn(*window, owner);
    }
    return window;
}
