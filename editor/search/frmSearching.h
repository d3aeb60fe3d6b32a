#pragma once
// "Searching Files": the small progress window of a file search, showing the
// file being searched.
#include <QWidget>

class QLabel;

class frmSearching : public QWidget {
    Q_OBJECT
public:
    explicit frmSearching(QWidget* owner);
    // Shows the path and lets the window paint it.
    void ShowFile(const QString& path);

    QLabel* lblFilename;

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* owner_;
};
