/*
 * Puts the group commands into the command registry and keeps the main window's two group lists in
 * step with the session's table. The session is created first, because the bar and the command
 * callbacks hold on to it. A change reaches the lists through the GroupsChanged flag in the
 * application state: the bar refills when its owner is shown, becomes active or is already active
 * as the session signals, and filling clears the flag. Choosing an entry in the file list opens it
 * straight away, while choosing a group only lists its entries.
 */
#include "editor/groups/GroupsCommands.h"

#include "common/Centre.h"
#include "common/CommandRegistry.h"
#include "common/Prompt.h"
#include "editor/documents/DocumentManager.h"
#include "editor/groups/GroupSession.h"
#include "editor/groups/frmGroups.h"
#include "editor/state/AppState.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWidget>

namespace {

// The main window's group bar: cmbGroups, cmbGroupFiles and the "O" button.
class GroupBar : public QObject {
public:
    GroupBar(GroupSession& session, CommandRegistry& commands, DocumentManager& documents, QWidget* owner)
        : QObject(owner), session_(session), commands_(commands), documents_(documents), owner_(owner) {
        // RefillGroupBar looks the bar up by this name. The class has no meta-object of its own,
        // so the type in that search matches as a plain QObject and the name alone tells the bar
        // from the owner's other direct children.
        setObjectName("GroupBar");
        owner->installEventFilter(this);
        connect(&session, &GroupSession::groupsChanged, this, [this] {
            if (owner_->isActiveWindow())
                RefillIfChanged();
        });
    }

    // The group lists from the table: the first group selected, its entries
    // listed, nothing opened. With no groups both lists are disabled.
    void Fill() {
        // Leaving here keeps GroupsChanged set, so the fill is tried again at the next show or
        // activation, once the file page exists.
        if (!Find())
            return;
        documents_.state().GroupsChanged = false;
        const QStringList names = session_.Names();
        {
            QSignalBlocker quiet(groups_);
            groups_->clear();
            if (names.isEmpty())
                groups_->addItem("No Groups");
            for (const QString& name : names)
                groups_->addItem(QString(name));
            groups_->setCurrentIndex(0);
            groups_->setEnabled(!names.isEmpty());
        }
        commands_.SetEnabled("OpenGroup", !names.isEmpty());
        open_->setEnabled(!names.isEmpty());
        FillFiles(names.isEmpty() ? -1 : 0);
    }

    void RefillIfChanged() {
        if (documents_.state().GroupsChanged)
            Fill();
    }

    // The box is disabled while it shows "No Groups", and that text sits at index 0. Without the
    // enabled test it would pass for the first group.
    int SelectedGroup() const {
        return groups_ && groups_->isEnabled() ? groups_->currentIndex() : -1;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only watches: the event goes on to the owner in either case. ActivationChange comes on
        // losing the activation too, hence the second test.
        if (watched == owner_ && (event->type() == QEvent::Show ||
                                  (event->type() == QEvent::ActivationChange && owner_->isActiveWindow())))
            RefillIfChanged();
        return QObject::eventFilter(watched, event);
    }

private:
    // Looks the three controls up until all of them are found. groups_ doubles as the "found"
    // mark, so it is reset when one of the others is missing; the signals are therefore connected
    // once only.
    bool Find() {
        if (groups_)
            return true;
        auto* page = owner_->findChild<QWidget*>("picFile");
        if (!page)
            return false;
        groups_ = page->findChild<QComboBox*>("cmbGroups");
        files_ = page->findChild<QComboBox*>("cmbGroupFiles");
        open_ = page->findChild<QToolButton*>("cmdOpenGroup");
        if (!groups_ || !files_ || !open_) {
            groups_ = nullptr;
            return false;
        }
        connect(groups_, &QComboBox::activated, this, [this](int index) { FillFiles(index); });
        connect(files_, &QComboBox::activated, this, [this](int index) { OpenEntry(index); });
        return true;
    }

    // Rows follow the order of the session's paths, and OpenEntry uses the row number as the index
    // into the group's entries. A group of -1 or one without entries gives a disabled list with
    // one placeholder row.
    void FillFiles(int group) {
        QSignalBlocker quiet(files_);
        files_->clear();
        const QStringList paths = session_.FilePaths(group);
        if (group < 0 || paths.isEmpty()) {
            files_->addItem("No Files");
            files_->setEnabled(false);
            return;
        }
        for (const QString& path : paths)
            files_->addItem(QString(path).replace('&', "&&"), path);
        files_->setCurrentIndex(0);
        files_->setEnabled(true);
    }

    void OpenEntry(int index) {
        const int group = SelectedGroup();
        const auto& groups = session_.Table().groups;
        // The lists may have been filled before the latest change to the table, so both indexes
        // are checked against the table as it is now.
        if (group < 0 || group >= static_cast<int>(groups.size()) || index < 0 ||
            index >= static_cast<int>(groups[group].entries.size()))
            return;
        // A copy, so that nothing below refers into the table while a message is open or a
        // document is being loaded.
        const GroupEntry entry = groups[group].entries[index];
        const QString path = QString::fromStdString(entry.path);
        if (IsFolderEntry(entry)) {
            if (QFileInfo(path).isDir())
                session_.OpenFolder(path);
            else
                MsgBox(kMissingFolderOnBar, QMessageBox::Ok, QMessageBox::NoIcon, kFileNotFoundTitle);
        } else if (QFileInfo(path).exists() && !QFileInfo(path).isDir()) {
            session_.OpenFile(path, QString::fromStdString(entry.name), false);
        } else {
            MsgBox(kMissingFileOnBar, QMessageBox::Ok, QMessageBox::NoIcon, kFileNotFoundTitle);
        }
    }

    GroupSession& session_;
    CommandRegistry& commands_;
    DocumentManager& documents_;
    QWidget* owner_;
    QComboBox* groups_ = nullptr;
    QComboBox* files_ = nullptr;
    QToolButton* open_ = nullptr;
};

}  // namespace

void RegisterGroupsCommands(CommandRegistry& commands, DocumentManager& documents,
                            std::function<void()> enableFileCommands, QWidget* owner) {
    auto* session = new GroupSession(documents, std::move(enableFileCommands), owner);
    auto* bar = new GroupBar(*session, commands, documents, owner);
    commands.Add("GroupsManager", [session, owner] {
        auto* window = owner->findChild<frmGroups*>("frmGroups", Qt::FindDirectChildrenOnly);
        if (!window) {
            // Set only when the window is created, because frmGroups takes the override cursor off
            // once, at its first activation.
            QApplication::setOverrideCursor(Qt::WaitCursor);  // until the window is first activated
            window = new frmGroups(*session, owner);
            CentreOn(*window, owner);
        }
        window->show();
        window->raise();
        window->activateWindow();
    });
    commands.Add("OpenGroup", [session, bar] { session->OpenGroup(bar->SelectedGroup(), false); }, false);
    commands.Add("CloseGroup", [session] { session->CloseGroup(); });
    commands.Add("SaveGroup", [session] { session->SaveGroup(); });
}

void RefillGroupBar(QWidget* owner) {
    if (auto* bar = owner->findChild<GroupBar*>("GroupBar", Qt::FindDirectChildrenOnly))
        bar->Fill();
}
