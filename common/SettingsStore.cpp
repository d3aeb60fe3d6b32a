#include "common/SettingsStore.h"

#include "common/AsciiText.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <strings.h>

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
    // Ready to run again with new values.
    void reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    std::string column(int index) const {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
        return text ? std::string(text, sqlite3_column_bytes(stmt_, index)) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The table as this build makes it. Names compare without case, like the
// registry the layout comes from; (app, section, key) is unique.
const char* kColumns =
    "(app TEXT NOT NULL COLLATE NOCASE,"
    " section TEXT NOT NULL COLLATE NOCASE,"
    " key TEXT NOT NULL COLLATE NOCASE,"
    " value TEXT NOT NULL,"
    " seq INTEGER NOT NULL,"
    " UNIQUE(app, section, key))";
const char* kIndex =
    "CREATE INDEX IF NOT EXISTS settings_by_section ON settings(app, section, seq);"
    // Each new key takes MAX(seq) + 1: without this index every write would
    // scan the table, and rewriting a large section would take quadratic time.
    "CREATE INDEX IF NOT EXISTS settings_by_seq ON settings(seq);";
// Writes one key: the sequence number is taken once, at the first write; an
// upsert only replaces the value, so the key keeps its place.
const char* kUpsert =
    "INSERT INTO settings(app, section, key, value, seq)"
    " VALUES(?1, ?2, ?3, ?4, (SELECT IFNULL(MAX(seq), 0) + 1 FROM settings))"
    " ON CONFLICT(app, section, key) DO UPDATE SET value=excluded.value;";
const char* const kAllColumns[] = {"app", "section", "key", "value", "seq"};
const char* const kKeyColumns[] = {"app", "section", "key"};

// Files that belong to a database file and must stay beside it.
const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

bool IsDamage(int code) {
    code &= 0xFF;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// Whether the database has a settings table, and the first of the five
// columns it lacks ("" when it has them all).
bool HasSettingsTable(sqlite3* db, std::string& missingColumn) {
    std::set<std::string> columns;
    Statement st(db, "SELECT name FROM pragma_table_info('settings');");
    while (st.step() == SQLITE_ROW)
        columns.insert(LowerAscii(st.column(0)));
    missingColumn.clear();
    if (columns.empty())
        return false;
    for (const char* column : kAllColumns)
        if (!columns.count(column)) {
            missingColumn = column;
            break;
        }
    return true;
}

// A path as the path part of a "file:" URI: "%", "?" and "#" (and anything
// that is not printable ASCII) are escaped.
std::string UriPath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c <= ' ' || c >= 0x7F) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The first line of an integrity report that says something ("*** in
// database main ***" only says where).
std::string FirstFinding(const std::string& report) {
    size_t start = 0;
    while (start < report.size()) {
        size_t end = report.find('\n', start);
        std::string line = report.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.rfind("***", 0) != 0)
            return line;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return report;
}

bool IsNocase(const char* collation) { return collation && strcasecmp(collation, "NOCASE") == 0; }

// The table has the current layout: app, section and key compare without
// case, and a unique index over exactly those three compares the same way.
bool SchemaIsCurrent(sqlite3* db) {
    for (const char* column : kKeyColumns) {
        const char* collation = nullptr;
        if (sqlite3_table_column_metadata(db, "main", "settings", column, nullptr, &collation, nullptr, nullptr,
                                          nullptr) != SQLITE_OK ||
            !IsNocase(collation))
            return false;
    }
    std::vector<std::string> uniqueIndexes;
    {
        Statement list(db, "SELECT name FROM pragma_index_list('settings') WHERE \"unique\" AND NOT partial;");
        while (list.step() == SQLITE_ROW)
            uniqueIndexes.push_back(list.column(0));
    }
    const std::set<std::string> wanted(std::begin(kKeyColumns), std::end(kKeyColumns));
    for (const std::string& index : uniqueIndexes) {
        Statement info(db, "SELECT name, coll FROM pragma_index_xinfo(?1) WHERE key;");
        info.bind(1, index);
        std::set<std::string> columns;
        bool caseless = true;
        int count = 0;
        while (info.step() == SQLITE_ROW) {
            columns.insert(LowerAscii(info.column(0)));
            caseless = caseless && IsNocase(info.column(1).c_str());
            ++count;
        }
        if (count == 3 && columns == wanted && caseless)
            return true;
    }
    return false;
}

}  // namespace

SettingsStore::SettingsStore(const std::string& path) : path_(path) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::string reason;
    Health health = Inspect(path, reason);
    if (health != Health::Damaged) {
        health = OpenForUse(path, health == Health::Unreadable, reason);
        if (health == Health::Good)
            return;
    }
    if (health == Health::Damaged) {
        // Keep the old file, as it is, under a new name and start afresh.
        if (db_) {
            // Closing must not copy the write-ahead log into the damaged file.
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_close(db_);
            db_ = nullptr;
        }
        std::string aside;
        std::string why;
        if (!MoveAside(path, aside, why)) {
            AddNotice("The settings file " + path + " is damaged (" + reason + ") and could not be moved aside (" +
                      why + "); settings will not be kept.");
            return;
        }
        std::string moved =
            "The settings file " + path + " was damaged (" + reason + "). It has been moved to " + aside;
        if (OpenForUse(path, false, why) == Health::Good)
            AddNotice(moved + " and a new one has been started.");
        else
            AddNotice(moved + ", but a new one cannot be opened (" + why + "); settings will not be kept.");
        return;
    }
    AddNotice("The settings file " + path + " cannot be used (" + reason + "); settings will not be kept.");
    writeFailureReported_ = true;  // that was the report; writes that fail now add nothing
}

SettingsStore::~SettingsStore() {
    if (db_)
        sqlite3_close(db_);  // an unfinished batch is rolled back
}

SettingsStore::Health SettingsStore::Inspect(const std::string& path, std::string& reason) const {
    std::error_code ec;
    if (!fs::exists(path, ec))
        return Health::Missing;
    // Read-only, and with the shared-memory index read-only too, so that a
    // damaged file and its journal files are left exactly as they were found.
    // That index must exist for such a look; where it does not, a plain
    // read-only look may make one (a new file, nothing of the old ones).
    const std::string base = "file://" + UriPath(fs::absolute(path, ec).string()) + "?mode=ro";
    Health health = Health::Unreadable;
    for (const std::string& uri : {base + "&readonly_shm=1", base}) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
            reason = db ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            continue;
        }
        sqlite3_busy_timeout(db, 10000);
        health = Health::Good;
        bool cannotOpen = false;
        {
            Statement check(db, "PRAGMA quick_check;");
            int rc = check.ok() ? check.step() : sqlite3_errcode(db);
            if (rc != SQLITE_ROW) {
                reason = sqlite3_errmsg(db);
                int code = sqlite3_extended_errcode(db);
                health = IsDamage(code) ? Health::Damaged : Health::Unreadable;
                cannotOpen = (code & 0xFF) == SQLITE_CANTOPEN || (code & 0xFF) == SQLITE_READONLY;
            } else if (check.column(0) != "ok") {
                reason = "the integrity check fails: " + FirstFinding(check.column(0));
                health = Health::Damaged;
            }
        }
        std::string missing;
        if (health == Health::Good && HasSettingsTable(db, missing) && !missing.empty()) {
            reason = "its settings table has no column \"" + missing + "\"";
            health = Health::Damaged;
        }
        sqlite3_close(db);
        if (!cannotOpen)
            break;
    }
    return health;
}

bool SettingsStore::MoveAside(const std::string& path, std::string& aside, std::string& reason) const {
    auto stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1);
    const std::string base = path + ".damaged-" + std::to_string(stamp);
    // Never over an earlier copy: a second damaged file in the same second
    // gets a name of its own.
    auto taken = [](const std::string& name) {
        std::error_code ec;
        if (fs::exists(fs::symlink_status(name, ec)))
            return true;
        for (const char* suffix : kCompanions)
            if (fs::exists(fs::symlink_status(name + suffix, ec)))
                return true;
        return false;
    };
    aside = base;
    for (int n = 2; taken(aside); ++n)
        aside = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    // The journal files go with it: they belong to the old file, and a fresh
    // database must never pick up a write-ahead log that is not its own.
    for (const char* suffix : kCompanions) {
        if (!fs::exists(fs::symlink_status(path + suffix, ec)))
            continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            reason = path + suffix + ": " + ec.message();
            return false;
        }
    }
    return true;
}

SettingsStore::Health SettingsStore::OpenForUse(const std::string& path, bool check, std::string& reason) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        reason = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return Health::Unreadable;
    }
    db_ = db;
    sqlite3_busy_timeout(db_, 10000);
    if (check) {
        // The read-only look could not decide; look again now that we may write.
        Statement quick(db_, "PRAGMA quick_check;");
        int rc = quick.ok() ? quick.step() : sqlite3_errcode(db_);
        if (rc != SQLITE_ROW ? IsDamage(sqlite3_extended_errcode(db_)) : quick.column(0) != "ok") {
            reason = rc != SQLITE_ROW ? sqlite3_errmsg(db_) : "the integrity check fails";
            return Health::Damaged;
        }
    }
    if (!exec("PRAGMA journal_mode=WAL;")) {
        reason = sqlite3_errmsg(db_);
        return IsDamage(sqlite3_extended_errcode(db_)) ? Health::Damaged : Health::Unreadable;
    }
    std::string missing;
    if (HasSettingsTable(db_, missing) && !missing.empty()) {
        reason = "its settings table has no column \"" + missing + "\"";
        return Health::Damaged;
    }
    if (!BringSchemaUpToDate(reason))
        return Health::Unreadable;
    return Health::Good;
}

bool SettingsStore::BringSchemaUpToDate(std::string& reason) {
    // One transaction, so that two programs starting together do the work
    // once, and a failure leaves the table as it was.
    if (!exec("BEGIN IMMEDIATE;")) {
        reason = sqlite3_errmsg(db_);
        return false;
    }
    std::string missing;
    bool good = true;
    if (!HasSettingsTable(db_, missing)) {
        good = exec(("CREATE TABLE settings" + std::string(kColumns) + ";").c_str());
    } else if (!SchemaIsCurrent(db_)) {
        // A table from an older build or another program: copy it into one of
        // the current layout. In table order, so the first of any keys that
        // are now the same one is kept.
        bool hasRowid = Statement(db_, "SELECT rowid FROM settings LIMIT 0;").ok();
        std::string copy =
            "INSERT OR IGNORE INTO settings_rebuilt(app, section, key, value, seq)"
            " SELECT app, section, key, IFNULL(value, ''), IFNULL(seq, 0) FROM settings"
            " WHERE app IS NOT NULL AND section IS NOT NULL AND key IS NOT NULL ORDER BY " +
            std::string(hasRowid ? "rowid;" : "seq;");
        good = exec(("CREATE TABLE settings_rebuilt" + std::string(kColumns) + ";").c_str()) &&
               exec(copy.c_str()) && exec("DROP TABLE settings;") &&
               exec("ALTER TABLE settings_rebuilt RENAME TO settings;");
    }
    good = good && exec(kIndex) && exec("COMMIT;");
    if (!good) {
        reason = "its settings table cannot be brought up to date: " + std::string(sqlite3_errmsg(db_));
        if (!sqlite3_get_autocommit(db_))
            exec("ROLLBACK;");
    }
    return good;
}

bool SettingsStore::exec(const char* sql) {
    return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SettingsStore::AddNotice(const std::string& text) {
    notice_ = notice_.empty() ? text : notice_ + "\n" + text;
    std::fprintf(stderr, "%s\n", text.c_str());
}

void SettingsStore::WriteFailed(const std::string& what) {
    if (batchDepth_ > 0)
        batchFailed_ = true;
    if (writeFailureReported_)
        return;
    writeFailureReported_ = true;
    std::string text = "Settings could not be written to " + path_ + " (" + what +
                       "); changes to the settings are not being kept.";
    AddNotice(text);
    // Outside a batch the listener hears at once; inside one, when it ends,
    // so that nothing it does (a message box, say) runs within the transaction.
    if (batchDepth_ > 0)
        pendingNotice_ = text;
    else if (listener_)
        listener_(text);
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
    if (!db_ || (batchDepth_ > 0 && batchFailed_))
        return false;
    // The sequence number is taken once, at the first write; an upsert only
    // replaces the value, so the key keeps its place.
    Statement st(db_, kUpsert);
    st.bind(1, app).bind(2, section).bind(3, key).bind(4, value);
    if (st.step() != SQLITE_DONE) {
        WriteFailed(sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

bool SettingsStore::ReplaceSection(const std::string& app, const std::string& section, const Pairs& pairs) {
    if (!db_)
        return false;
    Begin();
    if (DeleteSection(app, section)) {
        // One statement for every pair, and the sequence numbers counted on
        // from the largest once: preparing and looking up per key would cost
        // more than the writes themselves on a large section.
        Statement last(db_, "SELECT IFNULL(MAX(seq), 0) FROM settings;");
        long long seq = last.step() == SQLITE_ROW ? std::stoll(last.column(0)) : 0;
        Statement st(db_,
                     "INSERT INTO settings(app, section, key, value, seq) VALUES(?1, ?2, ?3, ?4, ?5)"
                     " ON CONFLICT(app, section, key) DO UPDATE SET value=excluded.value;");
        for (const auto& [key, value] : pairs) {
            st.reset();
            st.bind(1, app).bind(2, section).bind(3, key).bind(4, value).bind(5, std::to_string(++seq));
            if (st.step() != SQLITE_DONE) {
                WriteFailed(sqlite3_errmsg(db_));
                break;
            }
        }
    }
    return Commit();
}

bool SettingsStore::DeleteSection(const std::string& app, const std::string& section) {
    if (!db_ || (batchDepth_ > 0 && batchFailed_))
        return false;
    Statement st(db_, "DELETE FROM settings WHERE app=?1 AND section=?2;");
    st.bind(1, app).bind(2, section);
    if (st.step() != SQLITE_DONE) {
        WriteFailed(sqlite3_errmsg(db_));
        return false;
    }
    return true;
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

void SettingsStore::Begin() {
    if (batchDepth_++ > 0)
        return;
    batchFailed_ = false;
    // IMMEDIATE takes the write lock up front, so two processes never deadlock
    // upgrading a read lock; the busy timeout makes the second one wait. If it
    // cannot be had, the batch fails whole rather than landing write by write.
    if (db_ && !exec("BEGIN IMMEDIATE;"))
        WriteFailed(sqlite3_errmsg(db_));
}

bool SettingsStore::Commit() {
    if (batchDepth_ == 0)
        return false;
    if (--batchDepth_ > 0)
        return !batchFailed_;
    bool committed = false;
    if (db_) {
        if (!batchFailed_) {
            committed = exec("COMMIT;");
            if (!committed)
                WriteFailed(sqlite3_errmsg(db_));
        }
        if (!committed && !sqlite3_get_autocommit(db_))
            exec("ROLLBACK;");
    }
    batchFailed_ = false;
    if (!pendingNotice_.empty()) {
        std::string text = std::move(pendingNotice_);
        pendingNotice_.clear();
        if (listener_)
            listener_(text);
    }
    return committed;
}
