#pragma once
// The frame the document windows live in: the main window's MDI area, handed
// to the document manager at construction. New and reopened documents are
// placed here, cascaded into full view.
#include <QList>

class QMdiArea;
class QMdiSubWindow;

class DocumentFrame {
public:
    explicit DocumentFrame(QMdiArea& area) : area_(area) {}

    // Adds the window (the first time), places it cascaded from the top left
    // where all of it is seen, shows it and activates it.
    void Show(QMdiSubWindow* window);
    QMdiSubWindow* Active() const;
    void Activate(QMdiSubWindow* window);
    QList<QMdiSubWindow*> InStackingOrder() const;

    // Window > Tile: the shown windows one above the other (Stacked) or side
    // by side, filling the area; Arrange Icons: the minimised ones in a row
    // along the bottom.
    enum TileDirection { Stacked, SideBySide };
    void Tile(TileDirection direction);
    void ArrangeIcons();

private:
    QMdiArea& area_;
};
