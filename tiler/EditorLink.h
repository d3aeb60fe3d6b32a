#pragma once
// The tiler's end of its conversation with the editor ("Pellux|TextInsert"):
// the poll for the page colours and the insert commands, with the offer to
// start the editor when it does not answer.
#include "tiler/Tiler.h"

#include <QString>
#include <functional>
#include <optional>

class EditorLink {
public:
    // Starts the editor; false when it cannot be started.
    using Starter = std::function<bool()>;
    explicit EditorLink(Starter starter = StartEditorProgram);

    // Opens the conversation, sends "[q_Body]" and asks for the "q_Body"
    // item. Nothing when the editor does not answer; failures are silent.
    std::optional<PreviewColours> Poll();
    // Sends one command. When no editor answers, offers to start it; on OK
    // starts it, waits with events running until its socket answers (at most
    // waitMs) and sends. True when the command was delivered.
    bool Send(const QString& command);

    // The editor beside this program, else the one on PATH, started detached.
    static bool StartEditorProgram();

    int waitMs = 10000;

private:
    Starter starter_;
};

// Runs pending events for about the given time.
void RunEventsFor(int milliseconds);
