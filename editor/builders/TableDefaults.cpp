/*
 * Reads the table, row and cell defaults from the settings store, saves them back, and turns them
 * into the text that the format bar's buttons insert. Loading and saving hand a visitor, Reader or
 * Writer, to VisitTableKeys, so one list of keys serves both directions. Loading ends by clamping
 * the three records, after which the tag functions pass them to the writers of TableTags. The
 * button functions wrap the selected text in those tags and note a caret offset, which
 * InsertTagText applies to the document.
 */
#include "editor/builders/TableDefaults.h"

#include "common/SettingsStore.h"
#include "common/ValueText.h"
#include "editor/state/TagCase.h"
#include "editor/state/Options.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>

namespace {

// Reads the section's keys; a missing key, or a value that does not convert,
// leaves the field as it was.
class Reader {
public:
    // One read of the whole section; keys compare without regard to case,
    // as the store compares them.
    explicit Reader(const SettingsStore& store) {
        // emplace does not overwrite, so of two stored keys that differ only in case the one
        // listed first is kept.
        for (auto& [key, value] : store.GetAll(kAppPellux, kSectionTables))
            values_.emplace(Lower(key), std::move(value));
    }

    // Whole numbers: a fraction rounds half to even as elsewhere in the store,
    // and a number beyond any range saturates; the ranges are applied later.
    void Number(const char* key, int& field) const {
        // Whole allows up to 1e12 either way; the cut to 2^30 makes the number fit an int before
        // the cast. A stored 5000000000 thus arrives as 1073741824 and is brought into its real
        // range by ClampToRanges.
        if (auto whole = Whole(key))
            field = static_cast<int>(std::clamp(*whole, -kSaturate, kSaturate));
    }
    // Chosen by the type of the field. Colours are clamped to their own range here, so the cast
    // gets a number that is a valid colour.
    void Number(const char* key, Colour& field) const {
        if (auto whole = Whole(key))
            field = static_cast<Colour>(kColourRange.Clamp(*whole));
    }
    void Flag(const char* key, bool& field) const {
        // Stays unset until TextToBool succeeds; the condition makes sure it is read only then.
        bool value;
        if (auto text = Text(key); text && TextToBool(*text, value))
            field = value;
    }
    // Takes the text as it stands, even when it is no known word; ClampToRanges replaces it later
    // by the list's spelling or by no alignment.
    void Word(const char* key, std::string& field) const {
        if (auto text = Text(key))
            field = *text;
    }

private:
    static constexpr long long kSaturate = 1LL << 30;

    // Tells a missing key (nullopt, the field keeps its default) from a key stored with empty
    // text, which is returned as an empty string.
    std::optional<std::string> Text(const char* key) const {
        auto found = values_.find(Lower(key));
        if (found == values_.end())
            return std::nullopt;
        return found->second;
    }
    std::optional<long long> Whole(const char* key) const {
        double value;
        auto text = Text(key);
        if (!text || !TextToDouble(*text, value))
            return std::nullopt;
        // The limit is applied while the value is still a double, because converting a double that
        // does not fit long long is undefined. Rounding comes first: 2.5 gives 2 and 3.5 gives 4.
        constexpr double kLimit = 1e12;
        return static_cast<long long>(std::clamp(std::nearbyint(value), -kLimit, kLimit));
    }

    // Used on the stored keys and on the key looked up alike, or the two would not meet. The cast
    // to unsigned char is needed because tolower is undefined for negative char values.
    static std::string Lower(std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    std::map<std::string, std::string> values_;
};

std::string CloseTag(const char* tag, const std::string& tagCase) { return ApplyTagCase(tag, tagCase); }

// The opening tag comes already in its case and only the closing tag is cased here, so the
// selected text keeps its own letters.
TagInsertion AroundLines(std::string open, std::string_view selection, const char* close,
                         const std::string& tagCase) {
    TagInsertion result;
    result.text = std::move(open);
    result.text += "\r\n";
    result.text += selection;
    // Taken before the second line break goes in, so it marks the end of the selection. A tag of 4
    // bytes, CR LF and a selection of 2 bytes give caret 8.
    result.caret = static_cast<long>(result.text.size());
    result.text += "\r\n";
    result.text += CloseTag(close, tagCase);
    return result;
}

// Writes the section's keys in the store's text forms.
class Writer {
public:
    explicit Writer(SettingsStore& store) : store_(store) {}
    // Takes long long so that the int fields and the colours both go through this one method.
    void Number(const char* key, long long value) { Put(key, std::to_string(value)); }
    void Flag(const char* key, bool value) { Put(key, BoolText(value)); }
    void Word(const char* key, const std::string& value) { Put(key, value); }
    bool Ok() const { return ok_; }

private:
    void Put(const char* key, const std::string& value) {
        // Save stands before ok_ so that it runs for every key; the other way round, the first
        // failure would stop all later writes. Once false, ok_ stays false.
        ok_ = store_.Save(kAppPellux, kSectionTables, key, value) && ok_;
    }

    SettingsStore& store_;
    bool ok_ = true;
};

// Every key of the section and the field it holds, in the order the store
// keeps them; reading and writing walk the same list.
template <class Visitor>
void VisitTableKeys(TableDefaults& d, Visitor& v) {
    // These calls name the same 27 keys in the same order as kTableDefaultKeys. A key added here
    // belongs in that array too, as nothing in this function ties the two together.
    v.Flag("EqualWidth", d.EqualWidth);
    v.Number("tBorder", d.Table.Border);
    v.Number("tSpacing", d.Table.Spacing);
    v.Number("tPadding", d.Table.Padding);
    v.Number("tRows", d.Table.Rows);
    v.Number("tCols", d.Table.Cols);
    v.Number("tbgColour", d.Table.BgColour);
    v.Flag("tUsebgColour", d.Table.UseBgColour);
    v.Number("tHeight", d.Table.Height);
    v.Number("tWidth", d.Table.Width);
    v.Number("tUnits", d.Table.Units);
    v.Word("rHAlign", d.Row.HAlign);
    v.Word("rVAlign", d.Row.VAlign);
    v.Number("rbgColour", d.Row.BgColour);
    v.Flag("rUsebgColour", d.Row.UseBgColour);
    v.Number("rHeight", d.Row.Height);
    v.Number("rWidth", d.Row.Width);
    v.Number("rUnits", d.Row.Units);
    // The sizes are visited ahead of their units, so they cannot be judged during the walk; a
    // cWidth of 300 goes into the field unchanged and waits for cUnits.
    v.Number("cHeight", d.Cell.Height);
    v.Number("cWidth", d.Cell.Width);
    v.Word("cVAlign", d.Cell.VAlign);
    v.Word("cHAlign", d.Cell.HAlign);
    v.Number("cRowSpan", d.Cell.RowSpan);
    v.Number("cColSpan", d.Cell.ColSpan);
    v.Number("cbgColour", d.Cell.BgColour);
    v.Flag("cUsebgColour", d.Cell.UseBgColour);
    v.Number("cUnits", d.Cell.Units);
}

}  // namespace

TableDefaults LoadTableDefaults(const SettingsStore& store) {
    TableDefaults d;
    // The record starts with the defaults of its types, and the Reader touches only fields whose
    // key is present and converts.
    Reader r(store);
    VisitTableKeys(d, r);
    // Units are read before the sizes are judged, so an absolute width of
    // 300 stays 300.
    ClampToRanges(d.Table);
    ClampToRanges(d.Row);
    ClampToRanges(d.Cell);
    return d;
}

bool SaveTableDefaults(SettingsStore& store, const TableDefaults& d) {
    // The visitor takes its record by non-const reference because the Reader fills it, so saving
    // walks a copy.
    TableDefaults values = d;
    Writer writer(store);
    store.Begin();
    VisitTableKeys(values, writer);
    store.Commit();
    return writer.Ok();
}

std::string MakeDefaultTableTag(const TableDefaults& defaults, const std::string& tagCase) {
    return WriteTableTag(defaults.Table, tagCase);
}
std::string MakeDefaultRowTag(const TableDefaults& defaults, const std::string& tagCase) {
    return WriteRowTag(defaults.Row, tagCase);
}
// Names no span choice and so takes the default of WriteCellTag, whereas MakeCellTag in the Table
// Maker asks for the spans to be written.
std::string MakeDefaultCellTag(const TableDefaults& defaults, const std::string& tagCase) {
    return WriteCellTag(defaults.Cell, tagCase);
}

QuickTableTags DefaultQuickTableTags(const TableDefaults& defaults, const std::string& tagCase) {
    return {MakeDefaultTableTag(defaults, tagCase), MakeDefaultRowTag(defaults, tagCase),
            MakeDefaultCellTag(defaults, tagCase)};
}

TagInsertion TableButtonText(std::string_view selection, const TableDefaults& defaults, const std::string& tagCase) {
    return AroundLines(MakeDefaultTableTag(defaults, tagCase), selection, "</table>", tagCase);
}

TagInsertion RowButtonText(std::string_view selection, const TableDefaults& defaults, const std::string& tagCase) {
    return AroundLines(MakeDefaultRowTag(defaults, tagCase), selection, "</tr>", tagCase);
}

// Does not use AroundLines, since a cell gets no line breaks around its content. With a tag of 4
// bytes and a selection of 2, the caret is 6, right before the closing tag.
TagInsertion CellButtonText(std::string_view selection, const TableDefaults& defaults, const std::string& tagCase) {
    TagInsertion result;
    result.text = MakeDefaultCellTag(defaults, tagCase);
    result.text += selection;
    result.caret = static_cast<long>(result.text.size());
    result.text += CloseTag("</td>", tagCase);
    return result;
}

void InsertTagText(RichText& document, const TagInsertion& insertion) {
    UndoStep oneStep(document);
    // Read before the text is replaced, because the replacement may move the selection. The caret
    // offset counts from here: start 120 and caret 8 put it at 128.
    const long start = document.SelStart();
    document.SetSelText(insertion.text);
    document.Select(start + insertion.caret, 0);
}
