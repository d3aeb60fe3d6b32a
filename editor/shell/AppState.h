#pragma once
// Flags shared across the editor for the whole run.
#include <string>

struct AppState {
    // Set around programmatic changes: change and click handlers ignore their
    // events and documents do not become changed.
    bool SuppressEvents = false;
    // A Close All, an Exit or a close of the main window is in progress.
    bool ClosingAll = false;
    bool YesToAll = false;
    bool NoToAll = false;
    int CloseQueryAnswer = 0;
    // The program selects a tab itself; the tab strip's click handler waits.
    bool SelectingTab = false;
    bool RecordRecentFiles = false;
    bool TagsLoaded = false;
    bool OpeningGroup = false;
    bool GroupsChanged = false;
    bool PendingOpen = false;
    std::string PendingPath;
    std::string PendingTitle;
};

AppState& State();

// Sets SuppressEvents for a scope and puts back what it was.
class SuppressEventsScope {
public:
    SuppressEventsScope() : previous_(State().SuppressEvents) { State().SuppressEvents = true; }
    ~SuppressEventsScope() { State().SuppressEvents = previous_; }
    SuppressEventsScope(const SuppressEventsScope&) = delete;
    SuppressEventsScope& operator=(const SuppressEventsScope&) = delete;

private:
    bool previous_;
};
