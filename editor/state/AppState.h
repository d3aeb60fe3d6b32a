#pragma once
// The editor's flags for a whole run. The main window owns the one record and
// hands it to whoever reads or sets a flag.
#include <set>
#include <string>

struct AppState {
    // Set around programmatic changes: change and click handlers ignore their
    // events and documents do not become changed.
    bool SuppressEvents = false;
    // A Close All, an Exit or a close of the main window is in progress.
    bool ClosingAll = false;
    bool YesToAll = false;
    bool NoToAll = false;
    // The program selects a tab itself; the tab strip's click handler waits.
    bool SelectingTab = false;
    bool RecordRecentFiles = false;
    bool OpeningGroup = false;
    bool GroupsChanged = false;
    // The file named on the command line, opened once the main window is up.
    bool PendingOpen = false;
    std::string PendingPath;
    std::string PendingTitle;
    // The backup folders whose failure a save has told of: once per folder in a run.
    std::set<std::string> BackupFailuresTold;
};

// Sets SuppressEvents for a scope and puts back what it was.
class SuppressEventsScope {
public:
    explicit SuppressEventsScope(AppState& state) : state_(state), previous_(state.SuppressEvents) {
        state_.SuppressEvents = true;
    }
    ~SuppressEventsScope() { state_.SuppressEvents = previous_; }
    SuppressEventsScope(const SuppressEventsScope&) = delete;
    SuppressEventsScope& operator=(const SuppressEventsScope&) = delete;

private:
    AppState& state_;
    bool previous_;
};
