#pragma once
// The per-user settings store: text values addressed by application, section
// and key, kept in one SQLite database that the editor and the tiler share.
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

class SettingsStore {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // Opens (and creates) the database at path. A file that is not a usable
    // database is moved aside and a fresh one is used; notice() then says where
    // the old file went.
    explicit SettingsStore(const std::string& path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Read one key; the default is returned when the key is missing.
    std::string Get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& fallback = "") const;
    // Write one key. A rewritten key keeps its place in the section's order.
    bool Save(const std::string& app, const std::string& section, const std::string& key,
              const std::string& value);
    // Delete a whole section; a missing section is no error.
    bool DeleteSection(const std::string& app, const std::string& section);
    // Every key of a section in the order of first write.
    Pairs GetAll(const std::string& app, const std::string& section) const;

    // Runs the writes made between Begin and Commit in one transaction, so a
    // batch (saving the options, rewriting a section) lands whole. Batches
    // nest: only the outermost Commit ends the transaction. Commit returns
    // false when the transaction could not be started or committed, or when a
    // Rollback inside it undid the whole batch. Begin returns false when the
    // batch cannot be a transaction (the store is locked or unusable).
    bool Begin();
    bool Commit();
    // Undoes every write of the batch (the outermost one, when batches nest)
    // and ends it; an enclosing Commit then reports the failure.
    void Rollback();

    bool ok() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    const std::string& notice() const { return notice_; }

private:
    bool openAt(const std::string& path);
    bool exec(const char* sql);
    sqlite3* db_ = nullptr;
    std::string path_;
    std::string notice_;
    int batchDepth_ = 0;
    bool batchFailed_ = false;  // the running batch cannot be committed
};

// The store of this user: $XDG_CONFIG_HOME/pellux/settings.sqlite, opened on
// first use and kept for the rest of the run.
SettingsStore& Settings();
// Opens another file as the store of the run (each test uses a file of its own).
void UseSettingsFile(const std::string& path);
std::string DefaultSettingsPath();
