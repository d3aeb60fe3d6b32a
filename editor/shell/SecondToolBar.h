#pragma once
// The second tool bar (picToolbar2): the page tabs tbsToolSelect and four
// pages, one in front. Each page is a class of its own; the bar reports what
// the user chose and the main window acts on it.
#include "editor/shell/ToolbarLayout.h"

#include <QHash>
#include <QToolBar>
#include <QWidget>

class CommandRegistry;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QToolButton;

// File page (picFile): the group lists and the template list.
class FilePage : public QWidget {
    Q_OBJECT
public:
    FilePage(CommandRegistry& commands, QWidget* parent);
    // The template list: each entry's caption and the file it stands for.
    // The first entry is selected; filling the list reports nothing.
    void SetTemplates(const QList<QPair<QString, QString>>& captionsAndFiles);

signals:
    // An entry was chosen (again choosing the selected one counts), with the
    // file it stands for.
    void templateChosen(const QString& fileName);

private:
    QComboBox* cmbGroups_;
    QComboBox* cmbGroupFiles_;
    QToolButton* cmdOpenGroup_;
    QComboBox* cmbTemplates_;
};

// Font page (picFont): the format bar tobFont and the headings, text-tag and
// font-size lists. Choosing an entry is reported; the lists stay disabled
// while no document is open.
class FontPage : public QWidget {
    Q_OBJECT
public:
    FontPage(CommandRegistry& commands, QWidget* parent);
    void SetListsEnabled(bool enabled);
    // The lists' first entries ("H1", "CODE", "Font +1"); reports nothing.
    void SelectFirstEntries();

signals:
    void tagChosen(const QString& tagName);  // a heading or a text tag
    void fontSizeChosen(int relativeSize);

private:
    QComboBox* cmbHeadings_;
    QComboBox* cmbTextTags_;
    QComboBox* cmbFontSize_;
};

// Format page (picFormattingTags): the table buttons and the form element
// samples; a sample clicked (or the option button reached by keyboard)
// reports the Form Elements command it stands for.
class FormatPage : public QWidget {
    Q_OBJECT
public:
    FormatPage(CommandRegistry& commands, QWidget* parent);

signals:
    void sampleChosen(const QString& command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, QString> textSamples_;
    QRadioButton* option_;
};

class SecondToolBar : public QToolBar {
    Q_OBJECT
public:
    SecondToolBar(CommandRegistry& commands, QWidget* parent);

    // The tools page: Toolbar2, whose buttons the user may customise.
    QToolBar* ToolsBar() const { return toolsPage_; }
    FontPage* Font() const { return fontPage_; }
    FormatPage* Format() const { return formatPage_; }
    ToolTab FrontTab() const { return toolTab_; }
    FilePage* File() const { return filePage_; }
    // Brings a page to the front by its tab caption ("Tools", "Font", "File", "Format").
    void SelectTab(const QString& caption);
    // Start-up: the pages take the menu bar's colour, the lists their first
    // entries, and the File page comes to the front.
    void Prepare();

signals:
    void popupRequested(PopupSource source, const QPoint& globalPos);

private:
    QTabBar* tbsToolSelect_;
    QStackedWidget* picPages_;
    FilePage* filePage_;
    FontPage* fontPage_;
    QToolBar* toolsPage_;
    FormatPage* formatPage_;
    ToolTab toolTab_ = ToolTab::Tools;
};
