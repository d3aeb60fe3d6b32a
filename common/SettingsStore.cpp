#include "common/SettingsStore.h"

#include "common/Folders.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Statement wrapper: prepared, bound and finalised in one scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    bool ok() const { return stmt_ != nullptr; }
    Statement& bind(int index, const std::string& value) {
        sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE; }
    std::string column(int index) const {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
        return text ? std::string(text, sqlite3_column_bytes(stmt_, index)) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings("
    " app TEXT NOT NULL COLLATE NOCASE,"
    " section TEXT NOT NULL COLLATE NOCASE,"
    " key TEXT NOT NULL COLLATE NOCASE,"
    " value TEXT NOT NULL,"
    " seq INTEGER NOT NULL,"
    " UNIQUE(app, section, key));"
    "CREATE INDEX IF NOT EXISTS settings_by_section ON settings(app, section, seq);"
    // Each new key takes MAX(seq) + 1: without this index every write would
    // scan the table, and rewriting a large section would take quadratic time.
    "CREATE INDEX IF NOT EXISTS settings_by_seq ON settings(seq);";

}  // namespace

SettingsStore::SettingsStore(const std::string& path) : path_(path) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (openAt(path))
        return;
    // Damaged: keep the old file under a new name and start afresh.
    auto stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1);
    std::string aside = path + ".damaged-" + std::to_string(stamp);
    fs::rename(path, aside, ec);
    fs::remove(path + "-wal", ec);
    fs::remove(path + "-shm", ec);
    if (openAt(path))
        notice_ = "The settings file " + path + " was damaged. It has been moved to " + aside +
                  " and a new one has been started.";
    else
        notice_ = "The settings file " + path + " cannot be opened; settings will not be kept.";
}

SettingsStore::~SettingsStore() {
    if (db_)
        sqlite3_close(db_);
}

bool SettingsStore::openAt(const std::string& path) {
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    db_ = db;
    sqlite3_busy_timeout(db_, 10000);
    // A damaged file fails here: the journal mode, the schema or the check.
    bool good = exec("PRAGMA journal_mode=WAL;") && exec(kSchema);
    if (good) {
        Statement check(db_, "PRAGMA quick_check;");
        good = check.ok() && check.step() == SQLITE_ROW && check.column(0) == "ok";
    }
    if (!good) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    return good;
}

bool SettingsStore::exec(const char* sql) {
    return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string SettingsStore::Get(const std::string& app, const std::string& section, const std::string& key,
                               const std::string& fallback) const {
    if (!db_)
        return fallback;
    Statement st(db_, "SELECT value FROM settings WHERE app=?1 AND section=?2 AND key=?3;");
    st.bind(1, app).bind(2, section).bind(3, key);
    return st.step() == SQLITE_ROW ? st.column(0) : fallback;
}

bool SettingsStore::Save(const std::string& app, const std::string& section, const std::string& key,
                         const std::string& value) {
    if (!db_)
        return false;
    // The sequence number is taken once, at the first write; an upsert only
    // replaces the value, so the key keeps its place.
    Statement st(db_,
                 "INSERT INTO settings(app, section, key, value, seq)"
                 " VALUES(?1, ?2, ?3, ?4, (SELECT IFNULL(MAX(seq), 0) + 1 FROM settings))"
                 " ON CONFLICT(app, section, key) DO UPDATE SET value=excluded.value;");
    st.bind(1, app).bind(2, section).bind(3, key).bind(4, value);
    return st.step() == SQLITE_DONE;
}

bool SettingsStore::DeleteSection(const std::string& app, const std::string& section) {
    if (!db_)
        return false;
    Statement st(db_, "DELETE FROM settings WHERE app=?1 AND section=?2;");
    st.bind(1, app).bind(2, section);
    return st.step() == SQLITE_DONE;
}

SettingsStore::Pairs SettingsStore::GetAll(const std::string& app, const std::string& section) const {
    Pairs pairs;
    if (!db_)
        return pairs;
    Statement st(db_, "SELECT key, value FROM settings WHERE app=?1 AND section=?2 ORDER BY seq;");
    st.bind(1, app).bind(2, section);
    while (st.step() == SQLITE_ROW)
        pairs.emplace_back(st.column(0), st.column(1));
    return pairs;
}

bool SettingsStore::Begin() {
    // IMMEDIATE takes the write lock up front, so two processes never deadlock
    // upgrading a read lock; the busy timeout makes the second one wait.
    if (batchDepth_++ == 0)
        batchFailed_ = !exec("BEGIN IMMEDIATE;");
    return !batchFailed_;
}

bool SettingsStore::Commit() {
    if (batchDepth_ == 0)
        return false;
    if (--batchDepth_ > 0)
        return !batchFailed_;
    if (batchFailed_) {
        exec("ROLLBACK;");
        return false;
    }
    if (exec("COMMIT;"))
        return true;
    exec("ROLLBACK;");
    return false;
}

void SettingsStore::Rollback() {
    if (batchDepth_ == 0)
        return;
    if (!batchFailed_)
        exec("ROLLBACK;");
    batchFailed_ = true;  // an enclosing batch commits nothing more
    if (--batchDepth_ == 0)
        batchFailed_ = false;
}

std::string DefaultSettingsPath() { return ConfigFolder() + "/settings.sqlite"; }

namespace {
std::unique_ptr<SettingsStore>& CurrentStore() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}
}  // namespace

SettingsStore& Settings() {
    std::unique_ptr<SettingsStore>& store = CurrentStore();
    if (!store)
        store = std::make_unique<SettingsStore>(DefaultSettingsPath());
    return *store;
}

void UseSettingsFile(const std::string& path) { CurrentStore() = std::make_unique<SettingsStore>(path); }
