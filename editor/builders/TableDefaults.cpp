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
        for (auto& [key, value] : store.GetAll(kAppPellux, kSectionTables))
            values_.emplace(Lower(key), std::move(value));
    }

    // Whole numbers: a fraction rounds half to even as elsewhere in the store,
    // and a number beyond any range saturates; the ranges are applied later.
    void Number(const char* key, int& field) const {
        if (auto whole = Whole(key))
            field = static_cast<int>(std::clamp(*whole, -kSaturate, kSaturate));
    }
    void Number(const char* key, Colour& field) const {
        if (auto whole = Whole(key))
            field = static_cast<Colour>(kColourRange.Clamp(*whole));
    }
    void Flag(const char* key, bool& field) const {
        bool value;
        if (auto text = Text(key); text && TextToBool(*text, value))
            field = value;
    }
    void Word(const char* key, std::string& field) const {
        if (auto text = Text(key))
            field = *text;
    }

private:
    static constexpr long long kSaturate = 1LL << 30;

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
        constexpr double kLimit = 1e12;
        return static_cast<long long>(std::clamp(std::nearbyint(value), -kLimit, kLimit));
    }

    static std::string Lower(std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    std::map<std::string, std::string> values_;
};

std::string CloseTag(const char* tag, const std::string& tagCase) { return ApplyTagCase(tag, tagCase); }

TagInsertion AroundLines(std::string open, std::string_view selection, const char* close,
                         const std::string& tagCase) {
    TagInsertion result;
    result.text = std::move(open);
    result.text += "\r\n";
    result.text += selection;
    result.caret = static_cast<long>(result.text.size());
    result.text += "\r\n";
    result.text += CloseTag(close, tagCase);
    return result;
}

}  // namespace

TableDefaults LoadTableDefaults(const SettingsStore& store) {
    TableDefaults d;
    Reader r(store);
    r.Flag("EqualWidth", d.EqualWidth);
    r.Number("tBorder", d.Table.Border);
    r.Number("tSpacing", d.Table.Spacing);
    r.Number("tPadding", d.Table.Padding);
    r.Number("tRows", d.Table.Rows);
    r.Number("tCols", d.Table.Cols);
    r.Number("tbgColour", d.Table.BgColour);
    r.Flag("tUsebgColour", d.Table.UseBgColour);
    r.Number("tHeight", d.Table.Height);
    r.Number("tWidth", d.Table.Width);
    r.Number("tUnits", d.Table.Units);
    r.Word("rHAlign", d.Row.HAlign);
    r.Word("rVAlign", d.Row.VAlign);
    r.Number("rbgColour", d.Row.BgColour);
    r.Flag("rUsebgColour", d.Row.UseBgColour);
    r.Number("rHeight", d.Row.Height);
    r.Number("rWidth", d.Row.Width);
    r.Number("rUnits", d.Row.Units);
    r.Number("cHeight", d.Cell.Height);
    r.Number("cWidth", d.Cell.Width);
    r.Word("cVAlign", d.Cell.VAlign);
    r.Word("cHAlign", d.Cell.HAlign);
    r.Number("cRowSpan", d.Cell.RowSpan);
    r.Number("cColSpan", d.Cell.ColSpan);
    r.Number("cbgColour", d.Cell.BgColour);
    r.Flag("cUsebgColour", d.Cell.UseBgColour);
    r.Number("cUnits", d.Cell.Units);
    // Units are read before the sizes are judged, so an absolute width of
    // 300 stays 300.
    ClampToRanges(d.Table);
    ClampToRanges(d.Row);
    ClampToRanges(d.Cell);
    return d;
}

bool SaveTableDefaults(SettingsStore& store, const TableDefaults& d) {
    bool ok = true;
    auto put = [&](const char* key, const std::string& value) {
        ok = store.Save(kAppPellux, kSectionTables, key, value) && ok;
    };
    auto num = [](long long value) { return std::to_string(value); };
    store.Begin();
    put("EqualWidth", BoolText(d.EqualWidth));
    put("tBorder", num(d.Table.Border));
    put("tSpacing", num(d.Table.Spacing));
    put("tPadding", num(d.Table.Padding));
    put("tRows", num(d.Table.Rows));
    put("tCols", num(d.Table.Cols));
    put("tbgColour", num(d.Table.BgColour));
    put("tUsebgColour", BoolText(d.Table.UseBgColour));
    put("tHeight", num(d.Table.Height));
    put("tWidth", num(d.Table.Width));
    put("tUnits", num(d.Table.Units));
    put("rHAlign", d.Row.HAlign);
    put("rVAlign", d.Row.VAlign);
    put("rbgColour", num(d.Row.BgColour));
    put("rUsebgColour", BoolText(d.Row.UseBgColour));
    put("rHeight", num(d.Row.Height));
    put("rWidth", num(d.Row.Width));
    put("rUnits", num(d.Row.Units));
    put("cHeight", num(d.Cell.Height));
    put("cWidth", num(d.Cell.Width));
    put("cVAlign", d.Cell.VAlign);
    put("cHAlign", d.Cell.HAlign);
    put("cRowSpan", num(d.Cell.RowSpan));
    put("cColSpan", num(d.Cell.ColSpan));
    put("cbgColour", num(d.Cell.BgColour));
    put("cUsebgColour", BoolText(d.Cell.UseBgColour));
    put("cUnits", num(d.Cell.Units));
    store.Commit();
    return ok;
}

std::string MakeDefaultTableTag(const TableDefaults& defaults, const std::string& tagCase) {
    return WriteTableTag(defaults.Table, tagCase);
}
std::string MakeDefaultRowTag(const TableDefaults& defaults, const std::string& tagCase) {
    return WriteRowTag(defaults.Row, tagCase);
}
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

TagInsertion CellButtonText(std::string_view selection, const TableDefaults& defaults, const std::string& tagCase) {
    TagInsertion result;
    result.text = MakeDefaultCellTag(defaults, tagCase);
    result.text += selection;
    result.caret = static_cast<long>(result.text.size());
    result.text += CloseTag("</td>", tagCase);
    return result;
}

void InsertTagText(RichText& document, const TagInsertion& insertion) {
    const long start = document.SelStart();
    document.SetSelText(insertion.text);
    document.Select(start + insertion.caret, 0);
}
