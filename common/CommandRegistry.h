#pragma once
// Every command of the editor, known by its tool-bar key ("Save", "CheckTags",
// "New", ...). Menu entries and tool buttons are actions bound to a key; a test
// or a script runs any command by its key.
#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class CommandRegistry : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;

    // Registers a command; a second registration of the key replaces the handler.
    void Add(const QString& key, Handler handler, bool enabled = true);
    bool Contains(const QString& key) const { return commands_.contains(key); }
    // Runs an enabled command; false when the key is unknown or disabled.
    bool Run(const QString& key);

    // A new action that runs the command; it follows the command's enabled state.
    QAction* MakeAction(const QString& key, const QString& caption, QObject* parent,
                        const QKeySequence& shortcut = {});

    void SetEnabled(const QString& key, bool enabled);
    // A caption for every action of the command, those made later included.
    void SetCaption(const QString& key, const QString& caption);
    bool IsEnabled(const QString& key) const;
    QList<QAction*> Actions(const QString& key) const;

private:
    struct Command {
        Handler handler;
        bool enabled = true;
        QString caption;  // replaces the one actions are made with, when set
        QList<QPointer<QAction>> actions;
    };
    QHash<QString, Command> commands_;
};
