// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/RtfReader.h"

#include "toolkit/Ansi.h"
#include "toolkit/Files.h"

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Control words longer than this are nobody's: they are read to their end and ignored.
constexpr qsizetype MaxWordLength = 32;
// Parameters are clamped to this size while their digits are read.
constexpr long long MaxParam = 1'000'000'000;
// Insertions into the document (runs of text and paragraph breaks): a file that changes the
// format after every character stops here, so that the load stays quick.
constexpr qsizetype MaxPieces = 20'000;
// Laying out a paragraph takes time that grows faster than its length (a long word without
// break opportunity is worst): a paragraph this long is ended and the text goes on in a new
// one. Within a paragraph the format changes at most this often; beyond, the text keeps the
// format it has.
constexpr qsizetype MaxParagraphChars = 5000;
constexpr int MaxRunsPerParagraph = 1000;

// How text and control words of the current group are used.
enum class TDest : std::uint8_t {
    Text,       // shown
    Skip,       // style sheet, pictures, "\*" destinations, ...
    ColorTable, // "\colortbl": "\redN\greenN\blueN;" entries
    FontTable,  // "\fonttbl": "\fN ... name;" entries
};

// A paragraph's tab stops beyond this many are left out.
constexpr std::size_t MaxTabStops = 32;

// Fonts numbered beyond this are taken as the document's font.
constexpr int MaxFonts = 256;
constexpr qsizetype MaxFontNameLength = 64;
// Colour table entries beyond this many are left out; "\cfN" past them is the default colour.
constexpr int MaxColors = 256;

// What a help text can sensibly ask for; larger or smaller numbers are clamped to these
// ranges before they reach the document, so that no file makes the layout work with
// absurd sizes. Lengths are in twips (1/1440 inch), font sizes in half points.
constexpr int MinHalfPoints = 12;        // 6 points: superscript of it still has 4
constexpr int MaxHalfPoints = 144;       // 72 points
constexpr int MaxLeftIndentTwips = 4320; // 3 inches
constexpr int MaxRightIndentTwips = 2880;
constexpr int MaxFirstIndentTwips = 2880;
// The indents of a line together: at most 4 inches, so that the help window's 530 pixels
// keep room for the text.
constexpr int MaxIndentsTwips = 5760;
constexpr int MaxSpaceTwips = 1440; // before and after a paragraph
constexpr int MaxTabStopTwips = 8640;
constexpr int MinDefaultTabTwips = 60;
constexpr int MaxDefaultTabTwips = 2880;
// "\ucN": fallback characters after a "\uN"; writers use 1, for double-byte code pages 2.
constexpr int MaxUnicodeSkip = 4;

struct TCharState {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    std::uint8_t VAlign = 0; // 0 normal, 1 superscript, 2 subscript
    int HalfPoints = 0;      // 0: the document's font size
    int Color = 0;           // index into the colour table, 0: the default colour
    int Font = -1;           // index into the font table, -1: the document's font

    bool operator==(const TCharState&) const = default;
};

struct TParaState {
    Qt::Alignment Align = Qt::AlignLeft;
    int LeftTwips = 0;
    int RightTwips = 0;
    int FirstTwips = 0;
    int BeforeTwips = 0;
    int AfterTwips = 0;
    // "\txN": the paragraph's own tab stops, in the order given.
    std::array<int, MaxTabStops> TabTwips{};
    int TabCount = 0;
};

struct TState {
    TCharState Char;
    TParaState Para;
    TDest Dest = TDest::Text;
    int UnicodeSkip = 1; // "\ucN": characters of fallback after each "\uN"
};

enum class TWord : std::uint8_t {
    Unknown,
    Par,
    Line,
    Tab,
    Pard,
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Super,
    Sub,
    NoSuperSub,
    FontSize,
    Color,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    TabStop,
    DefaultTab,
    UnicodeChar,
    UnicodeSkip,
    Bin,
    ColorTable,
    FontTable,
    Font,
    DefaultFont,
    Red,
    Green,
    Blue,
    SkipDestination,
    Cell,
    Symbol, // a character of its own: dashes, quotes, bullet, spaces
};

struct TWordEntry {
    std::string_view Name;
    TWord Word;
    char16_t Char = 0; // for Symbol
};

// Sorted by name for the binary search.
constexpr std::array WordTable = std::to_array<TWordEntry>({
    {"author", TWord::SkipDestination},
    {"b", TWord::Bold},
    {"bin", TWord::Bin},
    {"blue", TWord::Blue},
    {"bullet", TWord::Symbol, 0x2022},
    {"cell", TWord::Cell},
    {"cf", TWord::Color},
    {"colortbl", TWord::ColorTable},
    {"comment", TWord::SkipDestination},
    {"company", TWord::SkipDestination},
    {"datastore", TWord::SkipDestination},
    {"deff", TWord::DefaultFont},
    {"deftab", TWord::DefaultTab},
    {"doccomm", TWord::SkipDestination},
    {"emdash", TWord::Symbol, 0x2014},
    {"emspace", TWord::Symbol, 0x2003},
    {"endash", TWord::Symbol, 0x2013},
    {"enspace", TWord::Symbol, 0x2002},
    {"f", TWord::Font},
    {"fi", TWord::FirstIndent},
    {"filetbl", TWord::SkipDestination},
    {"fonttbl", TWord::FontTable},
    {"footer", TWord::SkipDestination},
    {"footerf", TWord::SkipDestination},
    {"footerl", TWord::SkipDestination},
    {"footerr", TWord::SkipDestination},
    {"footnote", TWord::SkipDestination},
    {"fs", TWord::FontSize},
    {"green", TWord::Green},
    {"header", TWord::SkipDestination},
    {"headerf", TWord::SkipDestination},
    {"headerl", TWord::SkipDestination},
    {"headerr", TWord::SkipDestination},
    {"i", TWord::Italic},
    {"info", TWord::SkipDestination},
    {"keywords", TWord::SkipDestination},
    {"ldblquote", TWord::Symbol, 0x201C},
    {"li", TWord::LeftIndent},
    {"line", TWord::Line},
    {"listoverridetable", TWord::SkipDestination},
    {"listtable", TWord::SkipDestination},
    {"lquote", TWord::Symbol, 0x2018},
    {"nonshppict", TWord::SkipDestination},
    {"nosupersub", TWord::NoSuperSub},
    {"object", TWord::SkipDestination},
    {"operator", TWord::SkipDestination},
    {"page", TWord::Par},
    {"par", TWord::Par},
    {"pard", TWord::Pard},
    {"pict", TWord::SkipDestination},
    {"plain", TWord::Plain},
    {"qc", TWord::AlignCenter},
    {"qj", TWord::AlignJustify},
    {"ql", TWord::AlignLeft},
    {"qr", TWord::AlignRight},
    {"rdblquote", TWord::Symbol, 0x201D},
    {"red", TWord::Red},
    {"revtbl", TWord::SkipDestination},
    {"ri", TWord::RightIndent},
    {"row", TWord::Par},
    {"rquote", TWord::Symbol, 0x2019},
    {"rsidtbl", TWord::SkipDestination},
    {"sa", TWord::SpaceAfter},
    {"sb", TWord::SpaceBefore},
    {"sect", TWord::Par},
    {"strike", TWord::Strike},
    {"stylesheet", TWord::SkipDestination},
    {"sub", TWord::Sub},
    {"subject", TWord::SkipDestination},
    {"super", TWord::Super},
    {"tab", TWord::Tab},
    {"themedata", TWord::SkipDestination},
    {"title", TWord::SkipDestination},
    {"tx", TWord::TabStop},
    {"u", TWord::UnicodeChar},
    {"uc", TWord::UnicodeSkip},
    {"ul", TWord::Underline},
    {"uld", TWord::Underline},
    {"uldb", TWord::Underline},
    {"ulnone", TWord::UnderlineNone},
    {"ulw", TWord::Underline},
    {"xmlnstbl", TWord::SkipDestination},
});

static_assert(std::is_sorted(WordTable.begin(), WordTable.end(),
                             [](const TWordEntry& a, const TWordEntry& b) {
                                 return a.Name < b.Name;
                             }));

const TWordEntry* FindWord(std::string_view name) {
    const auto it =
        std::lower_bound(WordTable.begin(), WordTable.end(), name,
                         [](const TWordEntry& e, std::string_view n) { return e.Name < n; });
    return (it != WordTable.end() && it->Name == name) ? &*it : nullptr;
}

// The 256 Windows-1252 characters.
const std::array<char16_t, 256>& Cp1252() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[static_cast<std::size_t>(b)] =
                FromAnsi(std::string(1, static_cast<char>(b))).at(0).unicode();
        return t;
    }();
    return table;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int Clamp(long long v, int lo, int hi) {
    return static_cast<int>(std::clamp<long long>(v, lo, hi));
}

// Twips (1/1440 inch) to pixels at 96 dots per inch.
qreal TwipsToPixels(int twips) {
    return twips / 15.0;
}

// Default tab stops a paragraph gets written out (see TabsOf): at most this many, and none
// farther than this from the start of the line.
constexpr int MaxDefaultStops = 32;
constexpr int DefaultStopsReachTwips = 14400;

class TRtfParser {
public:
    TRtfParser(const QByteArray& bytes, qsizetype start, QTextDocument& doc)
        : data_(bytes.constData()), size_(bytes.size()), pos_(start), cursor_(&doc) {}

    void Run() {
        while (pos_ < size_ && !stop_) {
            const char c = data_[pos_++];
            switch (c) {
            case '{':
                OpenGroup();
                break;
            case '}':
                CloseGroup();
                break;
            case '\\':
                ReadControl();
                break;
            case '\r':
            case '\n':
                break; // line ends of the file are no text
            default:
                TextByte(static_cast<unsigned char>(c));
                break;
            }
        }
        Flush();
        // The last paragraph ends with the document: it takes the paragraph format that was
        // in effect there, inside the outermost group.
        cursor_.setBlockFormat(BlockFormat(endPara_ ? *endPara_ : state_.Para, true));
        QTextOption option = cursor_.document()->defaultTextOption();
        option.setTabStopDistance(TwipsToPixels(defaultTabTwips_));
        cursor_.document()->setDefaultTextOption(option);
    }

private:
    // ---- groups ----
    void OpenGroup() {
        fallback_ = 0;
        if (saved_.size() < static_cast<std::size_t>(MaxRtfSavedStates))
            saved_.push_back(state_);
        else
            ++unsavedDepth_;
        started_ = true;
    }

    void CloseGroup() {
        fallback_ = 0;
        if (started_ && saved_.size() == 1 && unsavedDepth_ == 0) endPara_ = state_.Para;
        if (unsavedDepth_ > 0) {
            --unsavedDepth_;
        } else if (!saved_.empty()) {
            state_ = saved_.back();
            saved_.pop_back();
        }
        // The outermost group has ended: what follows is no longer part of the document.
        if (started_ && saved_.empty() && unsavedDepth_ == 0) stop_ = true;
    }

    // ---- control words and symbols ----
    void ReadControl() {
        if (pos_ >= size_) return;
        const char c = data_[pos_];
        if (!IsLetter(c)) {
            ++pos_;
            ControlSymbol(c);
            return;
        }
        const qsizetype start = pos_;
        while (pos_ < size_ && IsLetter(data_[pos_]))
            ++pos_;
        const qsizetype length = pos_ - start;
        bool negative = false;
        if (pos_ + 1 < size_ && data_[pos_] == '-' && IsDigit(data_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        bool hasParam = false;
        long long param = 0;
        while (pos_ < size_ && IsDigit(data_[pos_])) {
            hasParam = true;
            param = std::min(param * 10 + (data_[pos_] - '0'), MaxParam);
            ++pos_;
        }
        if (negative) param = -param;
        if (pos_ < size_ && data_[pos_] == ' ') ++pos_; // the delimiter belongs to the word
        const TWordEntry* entry =
            length <= MaxWordLength
                ? FindWord(std::string_view(data_ + start, static_cast<std::size_t>(length)))
                : nullptr;
        ControlWord(entry, hasParam, param);
    }

    void ControlWord(const TWordEntry* entry, bool hasParam, long long param) {
        const TWord word = entry ? entry->Word : TWord::Unknown;
        if (word == TWord::Bin) {
            // Binary data of the given length follows; it is never text.
            const long long n = std::max(param, 0LL);
            pos_ += static_cast<qsizetype>(std::min<long long>(n, size_ - pos_));
            return;
        }
        if (fallback_ > 0) { // a control word stands in for one fallback character
            --fallback_;
            return;
        }
        if (state_.Dest == TDest::Skip) return;
        if (state_.Dest == TDest::ColorTable) {
            const int v = Clamp(param, 0, 255);
            if (word == TWord::Red) red_ = v;
            if (word == TWord::Green) green_ = v;
            if (word == TWord::Blue) blue_ = v;
            if (word == TWord::Red || word == TWord::Green || word == TWord::Blue)
                colorGiven_ = true;
            return;
        }
        if (state_.Dest == TDest::FontTable) {
            if (word == TWord::Font) {
                fontIndex_ = Clamp(param, 0, MaxFonts);
                fontName_.clear();
            }
            return;
        }
        const bool on = !hasParam || param != 0;
        TCharState& ch = state_.Char;
        TParaState& pa = state_.Para;
        switch (word) {
        case TWord::Font:
            ch.Font = Clamp(param, 0, MaxFonts);
            break;
        case TWord::DefaultFont:
            defaultFont_ = Clamp(param, 0, MaxFonts);
            break;
        case TWord::FontTable:
            state_.Dest = TDest::FontTable;
            fontIndex_ = MaxFonts;
            fontName_.clear();
            break;
        case TWord::Unknown:
        case TWord::Bin:
        case TWord::Red:
        case TWord::Green:
        case TWord::Blue:
            break;
        case TWord::Par:
            Paragraph();
            break;
        case TWord::Line:
            AddChar(QChar::LineSeparator);
            break;
        case TWord::Tab:
        case TWord::Cell:
            AddChar(u'\t');
            break;
        case TWord::Symbol:
            AddChar(entry->Char);
            break;
        case TWord::Pard:
            pa = TParaState{};
            break;
        case TWord::Plain:
            ch = TCharState{};
            break;
        case TWord::Bold:
            ch.Bold = on;
            break;
        case TWord::Italic:
            ch.Italic = on;
            break;
        case TWord::Underline:
            ch.Underline = on;
            break;
        case TWord::UnderlineNone:
            ch.Underline = false;
            break;
        case TWord::Strike:
            ch.Strike = on;
            break;
        case TWord::Super:
            ch.VAlign = 1;
            break;
        case TWord::Sub:
            ch.VAlign = 2;
            break;
        case TWord::NoSuperSub:
            ch.VAlign = 0;
            break;
        case TWord::FontSize:
            // "\fs" alone is the standard 12 points.
            ch.HalfPoints = hasParam ? Clamp(param, MinHalfPoints, MaxHalfPoints) : 24;
            break;
        case TWord::Color:
            ch.Color = Clamp(param, 0, MaxColors);
            break;
        case TWord::AlignLeft:
            pa.Align = Qt::AlignLeft;
            break;
        case TWord::AlignCenter:
            pa.Align = Qt::AlignHCenter;
            break;
        case TWord::AlignRight:
            pa.Align = Qt::AlignRight;
            break;
        case TWord::AlignJustify:
            pa.Align = Qt::AlignJustify;
            break;
        case TWord::LeftIndent:
            pa.LeftTwips = Clamp(param, 0, MaxLeftIndentTwips);
            break;
        case TWord::RightIndent:
            pa.RightTwips = Clamp(param, 0, MaxRightIndentTwips);
            break;
        case TWord::FirstIndent:
            pa.FirstTwips = Clamp(param, -MaxLeftIndentTwips, MaxFirstIndentTwips);
            break;
        case TWord::SpaceBefore:
            pa.BeforeTwips = Clamp(param, 0, MaxSpaceTwips);
            break;
        case TWord::SpaceAfter:
            pa.AfterTwips = Clamp(param, 0, MaxSpaceTwips);
            break;
        case TWord::TabStop:
            if (pa.TabCount < static_cast<int>(pa.TabTwips.size()))
                pa.TabTwips[static_cast<std::size_t>(pa.TabCount++)] =
                    Clamp(param, 0, MaxTabStopTwips);
            break;
        case TWord::DefaultTab:
            defaultTabTwips_ = Clamp(param, MinDefaultTabTwips, MaxDefaultTabTwips);
            break;
        case TWord::UnicodeChar: {
            long long code = param;
            if (code < 0) code += 65536; // written as a signed 16-bit number
            if (code >= 0 && code <= 0x10FFFF)
                AddCodePoint(static_cast<char32_t>(code));
            else
                AddChar(QChar::ReplacementCharacter);
            fallback_ = state_.UnicodeSkip;
            break;
        }
        case TWord::UnicodeSkip:
            state_.UnicodeSkip = Clamp(param, 0, MaxUnicodeSkip);
            break;
        case TWord::ColorTable:
            state_.Dest = TDest::ColorTable;
            colors_.clear();
            red_ = green_ = blue_ = 0;
            colorGiven_ = false;
            break;
        case TWord::SkipDestination:
            state_.Dest = TDest::Skip;
            break;
        }
    }

    void ControlSymbol(char c) {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            TextChar(static_cast<unsigned char>(c));
            break;
        case '\'': {
            int value = 0;
            int digits = 0;
            while (digits < 2 && pos_ < size_) {
                const int h = HexValue(data_[pos_]);
                if (h < 0) break;
                value = value * 16 + h;
                ++digits;
                ++pos_;
            }
            if (digits == 2) TextChar(static_cast<unsigned char>(value));
            break;
        }
        case '*':
            // An optional destination: whatever it is, this reader does not show it.
            if (fallback_ > 0) {
                --fallback_;
                break;
            }
            state_.Dest = TDest::Skip;
            break;
        case '\r':
        case '\n':
            if (fallback_ > 0) {
                --fallback_;
                break;
            }
            if (state_.Dest == TDest::Text) Paragraph();
            break;
        case '~':
            SymbolChar(0x00A0);
            break;
        case '_':
            SymbolChar(0x2011);
            break;
        default: // "\-" (optional hyphen), "\:", "\|" and unknown symbols show nothing
            if (fallback_ > 0) --fallback_;
            break;
        }
    }

    // ---- text ----
    // A plain byte of the file.
    void TextByte(unsigned char b) {
        if (fallback_ > 0) {
            --fallback_;
            return;
        }
        if (state_.Dest == TDest::ColorTable) {
            if (b == ';') {
                if (colors_.size() < static_cast<std::size_t>(MaxColors))
                    colors_.push_back(colorGiven_ ? QColor(red_, green_, blue_) : QColor());
                red_ = green_ = blue_ = 0;
                colorGiven_ = false;
            }
            return;
        }
        if (state_.Dest == TDest::FontTable) {
            FontNameByte(b);
            return;
        }
        if (state_.Dest != TDest::Text) return;
        if (b == '\t') {
            AddChar(u'\t');
        } else if (b >= 0x20) {
            AddAnsi(b);
        }
        // Other control bytes (NUL included) are no text.
    }

    // A character given by "\'hh" or an escaped "\\", "\{", "\}".
    void TextChar(unsigned char b) {
        if (fallback_ > 0) {
            --fallback_;
            return;
        }
        if (state_.Dest == TDest::FontTable) {
            FontNameByte(b);
            return;
        }
        if (state_.Dest != TDest::Text) return;
        if (b == '\t')
            AddChar(u'\t');
        else if (b >= 0x20)
            AddAnsi(b);
    }

    // A byte of a font's name; ";" ends the entry.
    void FontNameByte(unsigned char b) {
        if (b == ';') {
            if (fontIndex_ < MaxFonts) {
                if (fonts_.size() <= static_cast<std::size_t>(fontIndex_))
                    fonts_.resize(static_cast<std::size_t>(fontIndex_) + 1);
                fonts_[static_cast<std::size_t>(fontIndex_)] = fontName_.trimmed();
            }
            fontName_.clear();
        } else if (b >= 0x20 && fontName_.size() < MaxFontNameLength) {
            fontName_ += QChar(Cp1252()[b]);
        }
    }

    // A Windows-1252 byte of the text; the five bytes that the code page leaves undefined and
    // DEL show nothing.
    void AddAnsi(unsigned char b) {
        const char16_t c = Cp1252()[b];
        if (c >= 0x7F && c < 0xA0) return;
        AddChar(c);
    }

    void SymbolChar(char16_t c) {
        if (fallback_ > 0) {
            --fallback_;
            return;
        }
        if (state_.Dest == TDest::Text) AddChar(c);
    }

    void AddCodePoint(char32_t code) {
        if (code == '\t') {
            AddChar(u'\t');
        } else if (code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0xFFFE ||
                   code == 0xFFFF) {
            // control characters show nothing
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            AddChar(static_cast<char16_t>(code)); // half of a pair, checked in Flush
        } else if (code > 0xFFFF) {
            AddChar(QChar::highSurrogate(code));
            AddChar(QChar::lowSurrogate(code));
        } else {
            AddChar(static_cast<char16_t>(code));
        }
    }

    void AddChar(QChar c) {
        if (state_.Dest != TDest::Text) return;
        if (c == QChar::LineSeparator) {
            LineBreak();
            return;
        }
        if (c == QChar::ParagraphSeparator) {
            Paragraph();
            return;
        }
        if (c == u'\t') tabInBlock_ = true;
        if (!(state_.Char == runState_) && runsInParagraph_ < MaxRunsPerParagraph) {
            Flush();
            runState_ = state_.Char;
        }
        run_ += c;
        if (++chars_ >= MaxRtfTextChars) stop_ = true;
        if (++charsInParagraph_ >= MaxParagraphChars && !stop_) LineBreak();
    }

    void Paragraph() {
        Flush();
        cursor_.setBlockFormat(BlockFormat(state_.Para, true));
        cursor_.insertBlock(QTextBlockFormat(), CharFormat(state_.Char));
        NewBlock(false);
    }

    // A line break within a paragraph ("\line") ends the block, and the paragraph goes on in
    // a new one, without space between and without the first line's indent. The document
    // gets no line separator (U+2028): at one, Qt's line breaking looks at the glyph before
    // it in a font that it does not hold, and that its font cache may have thrown away in
    // the meantime (when the cache is full, every new font throws the unused ones away at
    // once); the layout then crashes.
    void LineBreak() {
        Flush();
        cursor_.setBlockFormat(BlockFormat(state_.Para, false));
        cursor_.insertBlock(QTextBlockFormat(), CharFormat(state_.Char));
        NewBlock(true);
    }

    void NewBlock(bool continued) {
        runsInParagraph_ = 0;
        charsInParagraph_ = 0;
        tabInBlock_ = false;
        continued_ = continued;
        if (++paragraphs_ >= MaxRtfParagraphs || ++pieces_ >= MaxPieces) stop_ = true;
    }

    void Flush() {
        if (run_.isEmpty()) return;
        // Halves of surrogate pairs that found no partner become replacement characters.
        for (qsizetype i = 0; i < run_.size(); ++i) {
            const QChar c = run_.at(i);
            if (c.isHighSurrogate() && i + 1 < run_.size() && run_.at(i + 1).isLowSurrogate())
                ++i;
            else if (c.isSurrogate())
                run_[i] = QChar::ReplacementCharacter;
        }
        cursor_.insertText(run_, CharFormat(runState_));
        run_.clear();
        ++runsInParagraph_;
        if (++pieces_ >= MaxPieces) stop_ = true;
    }

    QTextCharFormat CharFormat(const TCharState& s) const {
        QTextCharFormat f;
        if (s.Bold) f.setFontWeight(QFont::Bold);
        if (s.Italic) f.setFontItalic(true);
        if (s.Underline) f.setFontUnderline(true);
        if (s.Strike) f.setFontStrikeOut(true);
        if (s.VAlign == 1) f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        if (s.VAlign == 2) f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        if (s.HalfPoints > 0) f.setFontPointSize(s.HalfPoints / 2.0);
        // The document's own font stands for the default font of the text.
        if (s.Font >= 0 && s.Font != defaultFont_ &&
            static_cast<std::size_t>(s.Font) < fonts_.size() &&
            !fonts_[static_cast<std::size_t>(s.Font)].isEmpty())
            f.setFontFamilies(QStringList{fonts_[static_cast<std::size_t>(s.Font)]});
        if (s.Color > 0 && static_cast<std::size_t>(s.Color) < colors_.size() &&
            colors_[static_cast<std::size_t>(s.Color)].isValid())
            f.setForeground(colors_[static_cast<std::size_t>(s.Color)]);
        return f;
    }

    // The paragraph's indents as the document gets them. The first line is kept from
    // reaching left of the text's edge: a negative indent larger than the left one would put
    // the line's beginning outside the window. The indents of the line that has the most
    // leave room for the text: beyond MaxIndentsTwips the right indent gives way first,
    // then the first line's.
    static TParaState Fitted(TParaState p) {
        p.FirstTwips = std::max(p.FirstTwips, -p.LeftTwips);
        int excess = p.LeftTwips + std::max(p.FirstTwips, 0) + p.RightTwips - MaxIndentsTwips;
        if (excess > 0) {
            const int right = std::min(excess, p.RightTwips);
            p.RightTwips -= right;
            excess -= right;
        }
        if (excess > 0) p.FirstTwips -= excess; // stays >= 0: left alone is within the bound
        return p;
    }

    // The current block's format: a block that continues a paragraph after a line break has
    // no space before and no first-line indent, one that a line break ends no space after.
    QTextBlockFormat BlockFormat(TParaState p, bool endsParagraph) const {
        if (continued_) p.BeforeTwips = p.FirstTwips = 0;
        if (!endsParagraph) p.AfterTwips = 0;
        p = Fitted(p);
        QTextBlockFormat f;
        f.setAlignment(p.Align);
        f.setLeftMargin(TwipsToPixels(p.LeftTwips));
        f.setRightMargin(TwipsToPixels(p.RightTwips));
        f.setTextIndent(TwipsToPixels(p.FirstTwips));
        f.setTopMargin(TwipsToPixels(p.BeforeTwips));
        f.setBottomMargin(TwipsToPixels(p.AfterTwips));
        const QList<QTextOption::Tab> tabs = TabsOf(p);
        if (!tabs.isEmpty()) f.setTabPositions(tabs);
        return f;
    }

    // The tab stops of the current block as Qt takes them. RTF measures a tab stop from the
    // left edge of the text, Qt from the beginning of the line that holds the tab: the first
    // line begins at the left indent plus the first-line indent (none after a line break).
    //
    // In a paragraph with a hanging first line the left indent is a tab stop of that line
    // even without "\tx", so that "1.\tab text" puts the text where the following lines
    // begin. Past the last stop come the default stops, every "\deftab" from the left edge;
    // Qt would count its own ones from the line's beginning, so where the two differ and the
    // paragraph has tabs, the first of them are written out as well.
    QList<QTextOption::Tab> TabsOf(const TParaState& p) const { // p: Fitted
        const int first = p.FirstTwips;
        const int lineStart = p.LeftTwips + first;
        std::array<int, MaxTabStops + 1> stops{}; // one more for the hanging indent
        std::copy_n(p.TabTwips.begin(), p.TabCount, stops.begin());
        int count = p.TabCount;
        if (first < 0) stops[static_cast<std::size_t>(count++)] = p.LeftTwips;
        std::sort(stops.begin(), stops.begin() + count);
        QList<QTextOption::Tab> tabs;
        int last = lineStart;
        for (int i = 0; i < count; ++i) {
            const int stop = stops[static_cast<std::size_t>(i)];
            if (stop <= last) continue; // behind the line's beginning, or given twice
            tabs.append(QTextOption::Tab(TwipsToPixels(stop - lineStart), QTextOption::LeftTab));
            last = stop;
        }
        if (tabInBlock_ && lineStart % defaultTabTwips_ != 0) {
            int stop = (last / defaultTabTwips_ + 1) * defaultTabTwips_;
            for (int i = 0; i < MaxDefaultStops && stop - lineStart <= DefaultStopsReachTwips;
                 ++i, stop += defaultTabTwips_)
                tabs.append(
                    QTextOption::Tab(TwipsToPixels(stop - lineStart), QTextOption::LeftTab));
        }
        return tabs;
    }

    const char* data_;
    qsizetype size_;
    qsizetype pos_;
    QTextCursor cursor_;

    TState state_;
    std::vector<TState> saved_;
    long long unsavedDepth_ = 0;
    bool started_ = false;
    bool stop_ = false;
    std::optional<TParaState> endPara_; // set when the outermost group has ended
    int fallback_ = 0;

    int defaultTabTwips_ = 720; // half an inch unless "\deftabN" says otherwise
    int defaultFont_ = 0;       // "\deffN"
    std::vector<QString> fonts_;
    int fontIndex_ = MaxFonts; // the entry being read; MaxFonts: none
    QString fontName_;
    std::vector<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorGiven_ = false;

    QString run_;
    TCharState runState_;
    qsizetype chars_ = 0;
    qsizetype paragraphs_ = 0;
    qsizetype pieces_ = 0;
    int runsInParagraph_ = 0;
    qsizetype charsInParagraph_ = 0;
    bool tabInBlock_ = false;
    bool continued_ = false; // the current block continues a paragraph after a line break
};

// Where "{\rtf" begins after blanks, line breaks and a UTF-8 byte-order mark; -1 when it
// does not.
qsizetype RtfStart(const QByteArray& bytes) {
    qsizetype i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) i = 3;
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return QByteArrayView(bytes).sliced(i).startsWith("{\\rtf") ? i : -1;
}

} // namespace

bool ReadRtf(const QByteArray& bytes, QTextDocument& doc, QString* error) {
    if (bytes.size() > MaxRtfBytes) {
        if (error) *error = QCoreApplication::translate("RtfReader", "Der Text ist zu groß.");
        return false;
    }
    const qsizetype start = RtfStart(bytes);
    if (start < 0) {
        if (error) *error = QCoreApplication::translate("RtfReader", "Der Text ist kein RTF-Text.");
        return false;
    }
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    {
        TRtfParser parser(bytes, start, doc);
        QTextCursor block(&doc);
        block.beginEditBlock(); // one layout pass at the end, not one per insertion
        parser.Run();
        block.endEditBlock();
    }
    doc.setUndoRedoEnabled(undo);
    return true;
}

bool LoadRtfFile(const QString& path, QTextDocument& doc, QString* error) {
    const QString name = QStringLiteral("\"") + path + QStringLiteral("\"");
    QFile file(path);
    if (!QFileInfo::exists(path)) {
        if (error)
            *error = QCoreApplication::translate("RtfReader", "Die Datei %1 fehlt.").arg(name);
        return false;
    }
    // Only a regular file: a FIFO would block the program.
    if (!OpenRegularFile(file, nullptr)) {
        if (error)
            *error =
                QCoreApplication::translate("RtfReader", "Die Datei %1 kann nicht gelesen werden.")
                    .arg(name);
        return false;
    }
    if (file.size() > MaxRtfBytes) {
        if (error)
            *error =
                QCoreApplication::translate("RtfReader", "Die Datei %1 ist zu groß.").arg(name);
        return false;
    }
    // At most one byte more than allowed, in case the file grew since its size was asked.
    const QByteArray bytes = file.read(MaxRtfBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error =
                QCoreApplication::translate("RtfReader", "Die Datei %1 kann nicht gelesen werden.")
                    .arg(name);
        return false;
    }
    QString readError;
    if (!ReadRtf(bytes, doc, &readError)) {
        if (error) {
            if (bytes.size() > MaxRtfBytes)
                *error =
                    QCoreApplication::translate("RtfReader", "Die Datei %1 ist zu groß.").arg(name);
            else
                *error = QCoreApplication::translate("RtfReader",
                                                     "Die Datei %1 enthält keinen RTF-Text.")
                             .arg(name);
        }
        return false;
    }
    return true;
}
