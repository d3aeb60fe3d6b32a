#pragma once
// The per-user settings store: text values addressed by application, section
// and key, kept in one SQLite database that the editor and the tiler share.

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

class SettingsStore {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // Opens (and creates) the database at path. A file that is not a usable
    // database is moved aside with its "-wal", "-shm" and "-journal" files,
    // unchanged, and a fresh one is used; notice() then says where the old file
    // went. A table left by an older build or another program is brought to
    // the current layout, keeping the first of any duplicate keys.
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
    // Deletes a section and writes the pairs in their order, in one batch
    // (inside a running batch, as part of it). False when any write failed;
    // the section then keeps its old keys.
    bool ReplaceSection(const std::string& app, const std::string& section, const Pairs& pairs);
    // Every key of a section in the order of first write.
    Pairs GetAll(const std::string& app, const std::string& section) const;

    // Runs the writes made between Begin and Commit in one transaction, so a
    // batch (saving the options, rewriting a section) lands whole. When any of
    // them fails, the rest of the batch is skipped and Commit rolls all of it
    // back (a section being rewritten keeps its old keys) and returns false.
    // Pairs nest; the outermost Commit decides.
    void Begin();
    bool Commit();

    bool ok() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    // What the user should be told about the store: a damaged file moved
    // aside, or settings that could not be written. A failed write is reported
    // once per store, however many follow it.
    const std::string& notice() const { return notice_; }
    // Called with each notice that arises after opening (a failed write), so a
    // window can show it when it happens. The failure also goes to stderr.
    void SetNoticeListener(std::function<void(const std::string&)> listener) { listener_ = std::move(listener); }

private:
    enum class Health { Missing, Good, Damaged, Unreadable };
    Health Inspect(const std::string& path, std::string& reason) const;
    bool MoveAside(const std::string& path, std::string& aside, std::string& reason) const;
    Health OpenForUse(const std::string& path, bool check, std::string& reason);
    bool BringSchemaUpToDate(std::string& reason);
    bool exec(const char* sql);
    // Marks the running batch failed and reports the failure once.
    void WriteFailed(const std::string& what);
    void AddNotice(const std::string& text);

    sqlite3* db_ = nullptr;
    std::string path_;
    std::string notice_;
    std::function<void(const std::string&)> listener_;
    std::string pendingNotice_;
    int batchDepth_ = 0;
    bool batchFailed_ = false;
    bool writeFailureReported_ = false;
};
