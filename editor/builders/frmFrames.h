#pragma once
// The Frames Editor: a picture of the browser window on which the user draws
// the lines of a frame set, pages for the selected frame's name, source,
// scrolling, border and margins, and OK, which writes the frame set into the
// active document. Modeless; hidden, never destroyed, so the layout stays
// for the run.
#include "editor/builders/FramesEditing.h"

#include <QDialog>
#include <QLabel>
#include <array>
#include <functional>

class DocumentManager;
class QCheckBox;
class QPainter;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class clsToolTip;

// The picture of the window. It paints the layout it is given and reports
// the mouse in twips; the layout's model stays in twips, pixels serve only
// to paint and to find what is under the pointer.
class FramesPicture : public QWidget {
    Q_OBJECT
public:
    explicit FramesPicture(const FramesEditing& editing, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // Twips of the layout to pixels of the picture and back.
    QPoint ToPixels(long xTwips, long yTwips) const;
    std::pair<long, long> ToTwips(const QPoint& pixels) const;

signals:
    void pressed(long xTwips, long yTwips);
    void moved(long xTwips, long yTwips, int x);
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void DrawLine(QPainter& painter, LineKind kind, long position, std::pair<long, long> extent, bool selected) const;

    const FramesEditing& editing_;
};

// Thirteen labels along one side of the picture, relabelled for a screen size.
class FramesRuler : public QWidget {
    Q_OBJECT
public:
    FramesRuler(Qt::Orientation orientation, const QString& namePrefix, int length, QWidget* parent = nullptr);
    void SetSize(long size);
    QLabel* Mark(int index) const { return marks_[index]; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceMarks();

    Qt::Orientation orientation_;
    int length_;
    std::array<QLabel*, kRulerMarks> marks_{};
};

class frmFrames : public QDialog {
    Q_OBJECT
public:
    frmFrames(DocumentManager& documents, QWidget* parent = nullptr);

    // The command: shows the window and activates it.
    void ShowEditor();
    // OK: writes the frame set into the active document (when one is open) and hides.
    void Finish();

    const FramesEditing& editing() const { return editing_; }
    FramesPicture* picture() const { return picWindow; }

    FramesPicture* picWindow;
    QPushButton* cmdNewH;
    QPushButton* cmdNewV;
    QPushButton* cmdDelete;
    QPushButton* cmdClear;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdBrowse;
    QComboBox* cmbSnapTo;
    QComboBox* cmbSSize;
    QLabel* lblSnapTo;
    QLabel* lblRulers;
    FramesRuler* rulerX;
    FramesRuler* rulerY;
    QTabBar* TabStrip1;
    QStackedWidget* pages;
    QLineEdit* txtName;
    QLineEdit* txtSource;
    QCheckBox* chkScrolling;
    QCheckBox* chkBorder;
    QLineEdit* txtHeight;
    QLineEdit* txtWidth;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Connect();
    void OnPressed(long x, long y);
    void OnMoved(long x, long y, int pixelX);
    void OnReleased();
    void Browse();
    // Repaints the picture; with fill, the boxes show the selected frame.
    void Refresh(bool fill = false);
    void FillBoxes();
    void Store(const std::function<void(FrameAttributes&)>& change);
    QString PictureTip() const;
    void FocusDocument();

    DocumentManager& documents_;
    FramesEditing editing_;
    clsToolTip* tips_ = nullptr;
    bool filling_ = false;
};
