// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ChangeWay.h"

#include "engine/TTBaum.h"
#include "model/Practice.h"
#include "toolkit/Ansi.h"
#include "toolkit/Locale.h"
#include "toolkit/Quote.h"

#include <cmath>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// Gives the free functions below a tr() in the translation context "ChangeWay"; without it they
// have no class whose tr() they could call.
struct TWayText {
    Q_DECLARE_TR_FUNCTIONS(ChangeWay)
};

using K = TChangeKind;

// "₁₂" for 12.
QString Subscript(int n) {
    // Shifts each decimal digit to the subscript block, so '1' becomes 0x2081. n must not be
    // negative, because a minus sign would be mapped as if it were a digit.
    QString s = QString::number(n);
    for (QChar& c : s)
        c = QChar(char16_t(0x2080 + (c.unicode() - u'0')));
    return s;
}

QString FunctionName(int k) {
    return u'f' + Subscript(k);
}

// A number of a formula: fifteen significant digits (a double's noise never shows), the
// locale's separator, no minus sign on a zero.
QString Number(double v) {
    // A negative zero also compares equal to 0, so this assignment replaces it with the positive
    // one before formatting.
    if (v == 0) v = 0;
    return FormatGeneral(v, 15, 1, 4);
}

// A sum of steps' amounts is noise below this part of the amounts it was made of.
constexpr double kNoise = 1e-13;

// Turns rounding noise into a true zero, measured against the size of the amounts summed. Up 0.1,
// up 0.2, down 0.3 leaves about 5.6e-17 with scale 0.6; the limit is 6e-14, so the result is 0.
double Snapped(double v, double scale) {
    return std::fabs(v) <= kNoise * scale ? 0.0 : v;
}

bool HasAmount(TChangeKind kind) {
    // A kind without a catalogue row counts as having no amount.
    const TChangeRow* row = ChangeRow(kind);
    return row && row->Amount != TAmountRule::None;
}

bool HasSecondFunction(TChangeKind kind) {
    return ChangeInputPanel(kind) == TInputPanel::SecondFunction;
}

// h is passed on for the changes with a second function; otherwise an empty text goes in, so a
// leftover H cannot influence the answer.
bool IsNeutral(const TWayStep& step) {
    return IsNeutralChange(step.Change, step.Amount, HasSecondFunction(step.Change) ? step.H : QString());
}

// The ten changes that shift, stretch, compress or mirror the whole graph.
bool IsAffine(TChangeKind kind) {
    // Relies on the catalogue order: the affine changes must stand together at the front, with
    // SpiegelnYAchse as the last of them. Inserting another kind before it would send that kind
    // into the one-formula branch of Formula().
    return ChangeIndex(kind) <= ChangeIndex(K::SpiegelnYAchse);
}

// ---- The argument of f₀ (and of every h): B * (v - C), v the variable x or |argument| ----

struct TArg {
    double B = 1, C = 0;
    double CScale = 0; // the amounts C was summed from, for the noise
    double K = 0;      // the argument's value when B is 0 (a stretch in x-direction by 0)
    // The inner argument is const and shared, so copying a TArg is cheap and no copy can alter
    // another's inner part.
    std::shared_ptr<const TArg> Inner; // null: v is x; else v is |Inner|
};

// The argument with x replaced by r * x + s.
TArg Substituted(const TArg& a, double r, double s) {
    // With nested bars the innermost x is the one replaced, and the outer B and C stay. In
    // 2*(|x|-3), replacing x by x-1 gives 2*(|x-1|-3).
    TArg out = a;
    if (a.Inner) {
        out.Inner = std::make_shared<const TArg>(Substituted(*a.Inner, r, s));
        return out;
    }
    // The argument is already the constant K and holds no x, so later shifts and stretches leave
    // it alone.
    if (a.B == 0) return out;
    // B * (r * x + s - C) = B * r * (x - (C - s) / r)
    if (r == 0) {
        // With r = 0 the x drops out and the argument keeps its value at s. f₀(x-2) stretched by 0
        // has B = 1, C = 2, so K = -2 and the result is f₀(-2). Leaving here also avoids the
        // division by r below.
        out.K = a.B * (s - a.C);
        out.B = 0;
        return out;
    }
    // Keeps the factored form. From x-2 (B = 1, C = 2) with r = 2, s = 0 comes B = 2, C = 1, that
    // is 2*(x-1), which equals 2*x-2.
    out.B = a.B * r;
    out.C = (a.C - s) / r;
    // The scale adds up magnitudes, so it does not shrink when shifts cancel, and it is divided by
    // |r| like C so that the two stay comparable.
    out.CScale = (a.CScale + std::fabs(s)) / std::fabs(r);
    return out;
}

// The argument with x replaced by |x|.
TArg WithAbsX(const TArg& a) {
    // Walks down to the level whose variable is plain x and puts bars there; a default TArg stands
    // for x itself. x-2 becomes |x|-2, not |x-2|, because f(|x|) replaces x and not the whole
    // argument.
    TArg out = a;
    out.Inner = std::make_shared<const TArg>(a.Inner ? WithAbsX(*a.Inner) : TArg{});
    return out;
}

// B * (v - C) in the catalogue's style: "x-2", "2*x", "-(x+1)", "0,5*(|x|-3)".
QString ArgText(const TArg& a, bool engine) {
    // A constant argument is printed from K; C has no meaning once B is 0.
    if (a.B == 0) return Number(a.K);
    const QString v = !a.Inner ? QStringLiteral("x")
                      : engine ? QStringLiteral("abs(") + ArgText(*a.Inner, engine) + u')'
                               : u'|' + ArgText(*a.Inner, engine) + u'|';
    // Snapping comes before the sign tests, so shifts that cancel up to rounding print "x" and not
    // x with a tiny remainder.
    const double c = Snapped(a.C, a.CScale);
    QString inner = v;
    // The sign of C moves into the operator and the number is printed positive, so C = -1 gives
    // "x+1" and not "x--1".
    if (c > 0) inner += u'-' + Number(c);
    if (c < 0) inner += u'+' + Number(-c);
    if (a.B == 1) return inner;
    // Brackets are needed just where a shift follows the variable: "2*x", but "2*(x-1)".
    const QString factor = c == 0 ? v : u'(' + inner + u')';
    if (a.B == -1) return u'-' + factor;
    return Number(a.B) + u'*' + factor;
}

// ---- The nested form: a tree of the steps over the leaf f ----

enum class TOp : std::uint8_t { Leaf, H, Number, Add, Sub, Mul, Div, Neg, Abs };

struct TNode;
using TNodePtr = std::shared_ptr<const TNode>;

// Nodes are immutable once made. A step builds new nodes on top and may share the old subtrees, so
// a tree taken earlier stays valid.
struct TNode {
    TOp Op = TOp::Leaf;
    TArg Arg;          // Leaf, H
    int HIndex = 0;    // H: which h of the way (0-based)
    QString Text;      // Number: the amount text
    TNodePtr L, R;
};

TNodePtr Make(TNode node) {
    return std::make_shared<const TNode>(std::move(node));
}

TNodePtr Binary(TOp op, TNodePtr l, TNodePtr r) {
    TNode n;
    n.Op = op;
    n.L = std::move(l);
    n.R = std::move(r);
    return Make(std::move(n));
}

template <class F> TNodePtr MapArgs(const TNodePtr& node, const F& change) {
    // Rebuilds the tree with changed arguments, in f₀ and in every h already present, because a
    // step in x-direction acts on the whole function so far. f₀(x) + h(x) shifted right by 2
    // becomes f₀(x-2) + h(x-2); the original tree is untouched.
    TNode n = *node;
    if (n.Op == TOp::Leaf || n.Op == TOp::H) n.Arg = change(n.Arg);
    if (n.L) n.L = MapArgs(n.L, change);
    if (n.R) n.R = MapArgs(n.R, change);
    return Make(std::move(n));
}

TNodePtr NumberNode(float amount) {
    TNode n;
    n.Op = TOp::Number;
    n.Text = AmountText(amount);
    return Make(std::move(n));
}

TNodePtr HNode(int index) {
    // Arg stays at its default, plain x: h enters as h(x), and just the steps after it change its
    // argument.
    TNode n;
    n.Op = TOp::H;
    n.HIndex = index;
    return Make(std::move(n));
}

// The tree after `step`; `hIndex` numbers the step's h among the way's.
TNodePtr Applied(const TNodePtr& tree, const TWayStep& step, int hIndex) {
    // A neutral step adds no node, so no "+ 0" appears. Leaving here also keeps the index -1,
    // which SecondFunctions gives to neutral steps, from reaching HNode.
    if (IsNeutral(step)) return tree;
    const double a = WayAmountValue(step.Amount);
    const auto substitute = [&](double r, double s) {
        return MapArgs(tree, [&](const TArg& arg) { return Substituted(arg, r, s); });
    };
    TNode n;
    switch (step.Change) {
    case K::NachOben:
        return Binary(TOp::Add, tree, NumberNode(step.Amount));
    case K::NachUnten:
        return Binary(TOp::Sub, tree, NumberNode(step.Amount));
    case K::YStrecken:
    case K::YStauchen:
        // The amount stands on the left, so a sum underneath gets brackets when rendered: up 1,
        // then stretch by 3 gives 3 * (f₀(x) + 1).
        return Binary(TOp::Mul, NumberNode(step.Amount), tree);
    case K::SpiegelnXAchse:
        n.Op = TOp::Neg;
        n.L = tree;
        return Make(std::move(n));
    case K::NachRechts:
        // A shift to the right by a replaces x by x - a, hence the negative sign; a shift to the
        // left uses +a.
        return substitute(1, -a);
    case K::NachLinks:
        return substitute(1, a);
    case K::XStrecken:
    case K::XStauchen:
        // The amount is the factor of x in both cases: 0.5 gives f₀(0,5*x), a wider graph, and 2
        // gives f₀(2*x), a narrower one.
        return substitute(a, 0);
    case K::SpiegelnYAchse:
        return substitute(-1, 0);
    case K::Betrag:
        n.Op = TOp::Abs;
        n.L = tree;
        return Make(std::move(n));
    case K::RechtsDoppelt:
        return MapArgs(tree, [](const TArg& arg) { return WithAbsX(arg); });
    case K::Summe:
        return Binary(TOp::Add, tree, HNode(hIndex));
    case K::Differenz:
        return Binary(TOp::Sub, tree, HNode(hIndex));
    case K::Produkt:
        return Binary(TOp::Mul, tree, HNode(hIndex));
    case K::Quotient:
        return Binary(TOp::Div, tree, HNode(hIndex));
    }
    return tree;
}

// How a rendered part binds: a sum, a product, or an atom that never needs brackets.
enum class TBind : std::uint8_t { Sum, Product, Atom };

struct TText {
    QString Text;
    TBind Bind = TBind::Atom;
};

struct TRenderer {
    QString LeafName;       // "f₀", "f₁", ...
    bool Engine = false;    // a term for the engine: the leaf is LeafTerm, every h its term
    QString LeafTerm;       // Engine: f₀'s term
    QStringList HNames;     // "h" or "h₁", "h₂", ...
    QStringList HTerms;

    // `term` with x replaced by the argument, bracketed.
    QString Put(const QString& term, const TArg& arg) const {
        // The inner brackets keep the argument whole inside the term, the outer ones make the
        // result an atom. For x^2 and the argument x-2 this gives ((x-2)^2).
        return u'(' + ReplaceVariableX(u'(' + ArgText(arg, true) + u')', term) + u')';
    }

    TText Render(const TNode& n) const {
        // Renders a child and brackets it if it binds more loosely than its place demands.
        const auto at = [this](const TNodePtr& part, TBind least) {
            const TText t = Render(*part);
            return t.Bind >= least ? t.Text : u'(' + t.Text + u')';
        };
        const auto index = static_cast<qsizetype>(n.HIndex);
        switch (n.Op) {
        case TOp::Leaf:
            if (Engine) return {Put(LeafTerm, n.Arg), TBind::Atom};
            return {LeafName + u'(' + ArgText(n.Arg, false) + u')', TBind::Atom};
        case TOp::H:
            if (Engine) return {Put(HTerms.value(index), n.Arg), TBind::Atom};
            return {HNames.value(index) + u'(' + ArgText(n.Arg, false) + u')', TBind::Atom};
        case TOp::Number:
            return {n.Text, TBind::Atom};
        case TOp::Add:
            // The right operand must bind tighter than a sum while the left need not, so chains
            // read from left to right without brackets: f₀(x) + 1 - 2.
            return {at(n.L, TBind::Sum) + QStringLiteral(" + ") + at(n.R, TBind::Product),
                    TBind::Sum};
        case TOp::Sub:
            return {at(n.L, TBind::Sum) + QStringLiteral(" - ") + at(n.R, TBind::Product),
                    TBind::Sum};
        case TOp::Mul:
            // The right factor must be an atom, so a product there is bracketed too: stretching by
            // 2 and then by 3 gives 3 * (2 * f₀(x)).
            return {at(n.L, TBind::Product) + QStringLiteral(" * ") + at(n.R, TBind::Atom),
                    TBind::Product};
        case TOp::Div:
            return {at(n.L, TBind::Product) + QStringLiteral(" / ") + at(n.R, TBind::Atom),
                    TBind::Product};
        case TOp::Neg:
            // A negation counts as a sum, so it gets brackets inside a product or another
            // negation: 2 * (-f₀(x)) and -(-f₀(x)).
            return {u'-' + at(n.L, TBind::Product), TBind::Sum};
        case TOp::Abs:
            if (Engine) return {QStringLiteral("abs(") + Render(*n.L).Text + u')', TBind::Atom};
            // The bars already enclose their content, so the child's binding is ignored and no
            // further brackets are added.
            return {u'|' + Render(*n.L).Text + u'|', TBind::Atom};
        }
        return {};
    }
};

TNodePtr Leaf() {
    return Make(TNode{});
}

// The way's h names and terms: "h" when the way has one h, else "h₁", "h₂", ...; and the
// index of each step's h among them (-1 for a step without h).
struct THs {
    // Names and Terms run in parallel and are indexed by the h number; IndexOfStep is indexed by
    // the step. All three fit just the list of steps they were built from.
    QStringList Names, Terms;
    std::vector<int> IndexOfStep;
};

THs SecondFunctions(const std::vector<TWayStep>& steps) {
    THs hs;
    for (const TWayStep& s : steps) {
        const bool has = HasSecondFunction(s.Change) && !IsNeutral(s);
        // The index is taken before the term is appended. For sum, shift up, product, none of them
        // neutral, the entries are 0, -1, 1; neutral steps use up no number.
        hs.IndexOfStep.push_back(has ? static_cast<int>(hs.Terms.size()) : -1);
        if (has) hs.Terms << s.H;
    }
    // Names wait until the h's are counted, since a single one is called "h" and the first of
    // several "h₁".
    for (qsizetype i = 0; i < hs.Terms.size(); ++i)
        hs.Names << (hs.Terms.size() == 1 ? QStringLiteral("h") : u'h' + Subscript(int(i) + 1));
    return hs;
}

// The step in words with its amount or h: "Verschieben nach rechts um 2", "Summe f + h mit
// h₂(x) = sin(x)".
QString Description(const TWayStep& step, const QString& hName) {
    QString text = ChangeItemCaption(step.Change);
    if (HasAmount(step.Change)) text += TWayText::tr(" um %1").arg(AmountText(step.Amount));
    // A neutral step has no h name of its own and is described with plain "h".
    if (HasSecondFunction(step.Change))
        text += TWayText::tr(" mit %1(x) = %2").arg(hName.isEmpty() ? QStringLiteral("h") : hName, step.H);
    return text;
}

// "a, b und c"
QString JoinedWithAnd(const QStringList& parts) {
    // value(0) gives an empty text for an empty list, so last() below is reached with at least two
    // parts.
    if (parts.size() <= 1) return parts.value(0);
    return parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + TWayText::tr(" und ") + parts.last();
}

// The words of g(x) = a * f₀(b * (x - c)) + d: the stretches, compressions and mirrorings
// first (in x-direction, then in y-direction), then the shifts; in this order they give g.
QString FormulaWords(double a, double b, double c, double d) {
    QStringList changes, shifts;
    // B is the factor of x, so a magnitude above 1 compresses and one below 1 stretches, the
    // reverse of the factor a in y-direction. b = -1 matches none of the three and leaves just the
    // mirroring.
    if (b == 0)
        changes << TWayText::tr("mit %1 in x-Richtung gestreckt").arg(Number(0));
    else if (std::fabs(b) > 1)
        changes << TWayText::tr("mit %1 in x-Richtung gestaucht").arg(Number(std::fabs(b)));
    else if (std::fabs(b) < 1)
        changes << TWayText::tr("mit %1 in x-Richtung gestreckt").arg(Number(std::fabs(b)));
    if (b < 0) changes << TWayText::tr("an der y-Achse gespiegelt");
    if (std::fabs(a) > 1)
        changes << TWayText::tr("mit %1 in y-Richtung gestreckt").arg(Number(std::fabs(a)));
    else if (std::fabs(a) < 1)
        changes << TWayText::tr("mit %1 in y-Richtung gestaucht").arg(Number(std::fabs(a)));
    if (a < 0) changes << TWayText::tr("an der x-Achse gespiegelt");
    // With B = 0 the function is constant and a horizontal shift would say nothing, so c is left
    // out. Otherwise c can be read off directly, because stretches and mirrorings are named first:
    // 2*(x-3) is compress by 2, then right by 3.
    if (b != 0 && c > 0) shifts << TWayText::tr("um %1 nach rechts").arg(Number(c));
    if (b != 0 && c < 0) shifts << TWayText::tr("um %1 nach links").arg(Number(-c));
    if (d > 0) shifts << TWayText::tr("um %1 nach oben").arg(Number(d));
    if (d < 0) shifts << TWayText::tr("um %1 nach unten").arg(Number(-d));
    if (changes.isEmpty() && shifts.isEmpty()) return TWayText::tr("Der Graph von f₀ bleibt, wie er ist.");
    QString what;
    // Without shifts the last change is joined with "und"; with shifts the changes are separated
    // by commas and "und" joins the two shifts.
    if (shifts.isEmpty()) {
        what = JoinedWithAnd(changes);
    } else {
        if (!changes.isEmpty()) what = changes.join(QStringLiteral(", ")) + QStringLiteral(", ");
        what += TWayText::tr("%1 verschoben").arg(shifts.join(TWayText::tr(" und ")));
    }
    return TWayText::tr("Der Graph von f₀ wird %1.").arg(what);
}

// The term of the tree for the engine.
QString EngineTerm(const TNodePtr& tree, const QString& f0, const THs& hs) {
    TRenderer r;
    r.Engine = true;
    r.LeafTerm = f0;
    r.HTerms = hs.Terms;
    return r.Render(*tree).Text;
}

TNodePtr WayTree(const std::vector<TWayStep>& steps, const THs& hs) {
    TNodePtr tree = Leaf();
    // hs must come from the same steps, since its index is read at the same position i.
    for (std::size_t i = 0; i < steps.size(); ++i)
        tree = Applied(tree, steps[i], hs.IndexOfStep[i]);
    return tree;
}

QString NestedText(const TNodePtr& tree, const THs& hs) {
    TRenderer r;
    r.LeafName = FunctionName(0);
    r.HNames = hs.Names;
    return r.Render(*tree).Text;
}

// ---- Reading ----

QString Key(const char* key) {
    return u'"' + QLatin1String(key) + u'"';
}

// The terms' messages end in the term field's line breaks; a reason is one line.
QString OneLine(QString text) {
    text.replace(QStringLiteral("\r\n\n"), QStringLiteral(" "));
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return text.simplified();
}

} // namespace

std::optional<QString> WayTermFault(const QString& term) {
    // An overlong term is refused before the engine has to read it.
    if (term.size() > kMaxTermLength) return TermTooLongMessage(term.size());
    TTBaum tree;
    try {
        // The engine reports in two ways: an overflow arrives as an exception, a syntax error as a
        // status after SetTerm returns. Both have to be checked.
        tree.SetTerm(ToAnsi(term));
    } catch (const EOverflow& e) {
        return TermErrorMessage(term, EngineMessage(e.what()));
    }
    if (tree.Status() == TTermStatus::SyntaxError)
        return TermErrorMessage(term, EngineMessage(tree.ErrorText()));
    return std::nullopt;
}

double WayAmountValue(float amount) {
    double v = 0;
    bool overflow = false;
    // Goes through the displayed text to get the decimal value the pupil sees; if that text cannot
    // be read back, the float itself is used.
    if (ReadNumberText(AmountText(amount), v, overflow) != 0 || overflow)
        return static_cast<double>(amount);
    return v;
}

std::optional<std::pair<float, float>> WayAmountRange(TChangeKind kind) {
    if (!HasAmount(kind)) return std::nullopt;
    // The ends are the amounts at scroll positions 0 and 100; FromJson takes the first as the
    // lower bound.
    return std::pair<float, float>(AmountStep(kind, 0, 0), AmountStep(kind, 100, 0));
}

void TChangeWay::Start(const QString& f0) {
    f0_ = f0;
    steps_.clear();
}

QString TChangeWay::Append(const TWayStep& step) {
    TWayStep s = step;
    // Fields the change does not use are reset. ToJson leaves them out and FromJson fills in the
    // defaults, so a way compares equal after being written and read only if they are reset here.
    if (!HasAmount(s.Change)) s.Amount = 0;
    if (!HasSecondFunction(s.Change)) s.H.clear();
    steps_.push_back(s);
    return LastTerm();
}

std::optional<QString> TChangeWay::UndoLast() {
    if (steps_.empty()) return std::nullopt;
    steps_.pop_back();
    return LastTerm();
}

QString TChangeWay::TermAt(int k) const {
    // Computed afresh from f₀ on every call, so no stored term can go stale when steps are added,
    // removed or swapped. A k beyond the last step is cut to the step count; 0 or less gives f₀.
    QString term = f0_;
    const int n = std::min(k, StepCount());
    for (int i = 0; i < n; ++i) {
        const TWayStep& s = steps_[static_cast<std::size_t>(i)];
        term = RebuildNewFunctionTexts(s.Change, s.Amount, term, s.H).NewTerm;
    }
    return term;
}

QString TChangeWay::F0Line() const {
    return FunctionName(0) + QStringLiteral("(x) = ") + f0_;
}

std::vector<TWayStepView> TChangeWay::StepViews() const {
    std::vector<TWayStepView> views;
    views.reserve(steps_.size());
    const THs hs = SecondFunctions(steps_);
    // Tree and term advance side by side through the loop: the tree gives the nested form in f₀,
    // the term the concrete one.
    TNodePtr tree = Leaf();
    QString term = f0_;
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        const TWayStep& s = steps_[i];
        const int k = static_cast<int>(i) + 1;
        const int h = hs.IndexOfStep[i];
        TWayStepView v;
        v.Number = k;
        v.Name = FunctionName(k);
        v.Description = Description(s, h >= 0 ? hs.Names.value(h) : QString());
        TRenderer before;
        before.LeafName = FunctionName(k - 1);
        before.HNames = hs.Names;
        // The step is applied to a fresh leaf named after the function before, so this form shows
        // one step alone, however long the way is.
        v.Abstract = before.Render(*Applied(Leaf(), s, h)).Text;
        tree = Applied(tree, s, h);
        v.AbstractInF0 = NestedText(tree, hs);
        term = RebuildNewFunctionTexts(s.Change, s.Amount, term, s.H).NewTerm;
        v.Term = term;
        v.Rule = RuleSentence(s.Change, s.Amount, HasSecondFunction(s.Change) ? s.H : QString());
        QString chain = v.Name + QStringLiteral("(x) = ") + v.Abstract;
        // For step 1 the function before is f₀ itself and both forms agree; the equal text is then
        // not repeated.
        if (v.AbstractInF0 != v.Abstract) chain += QStringLiteral(" = ") + v.AbstractInF0;
        // Both texts go into one arg() call, so Qt does not look for place markers inside a text
        // it has just inserted.
        v.Line = QStringLiteral("%1. %2:  %3").arg(k).arg(v.Description, chain);
        views.push_back(std::move(v));
    }
    return views;
}

TWayFormula TChangeWay::Formula() const {
    TWayFormula f;
    const THs hs = SecondFunctions(steps_);
    double a = 1, d = 0, dScale = 0;
    TArg arg;
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        const TWayStep& s = steps_[i];
        // Skipped before the affine test, so a neutral step of whatever kind never prevents the
        // single formula.
        if (IsNeutral(s)) continue;
        if (!IsAffine(s.Change)) {
            f.OneFormula = false;
            // The tree is built from the whole way, not just up to this step; the words name the
            // first step that breaks the formula.
            const TNodePtr tree = WayTree(steps_, hs);
            f.Text = QStringLiteral("g(x) = ") + NestedText(tree, hs);
            f.Term = EngineTerm(tree, f0_, hs);
            f.Words = TWayText::tr("Nicht in einer Formel a * f₀(b * (x - c)) + d: Schritt %1 (\"%2\") "
                         "verschiebt, streckt, staucht oder spiegelt den Graphen nicht.")
                          .arg(i + 1)
                          .arg(ChangeItemCaption(s.Change));
            return f;
        }
        const double v = WayAmountValue(s.Amount);
        switch (s.Change) {
        case K::NachOben:
            // dScale sums the magnitudes while d may cancel, which gives Snapped its measure at
            // the end.
            d += v;
            dScale += v;
            break;
        case K::NachUnten:
            d -= v;
            dScale += v;
            break;
        case K::YStrecken:
        case K::YStauchen:
            // A vertical stretch acts on the whole value a * f₀(...) + d, so d is scaled as well.
            // Up 1, then times 3 ends with d = 3; the other order ends with d = 1.
            a *= v;
            d *= v;
            dScale *= v;
            break;
        case K::SpiegelnXAchse:
            a = -a;
            // Mirroring at the x-axis also turns the shift made so far: up 2, then mirrored is
            // -f₀(x) - 2. dScale is a magnitude and stays.
            d = -d;
            break;
        case K::NachRechts:
            arg = Substituted(arg, 1, -v);
            break;
        case K::NachLinks:
            arg = Substituted(arg, 1, v);
            break;
        case K::XStrecken:
        case K::XStauchen:
            arg = Substituted(arg, v, 0);
            break;
        default: // SpiegelnYAchse
            arg = Substituted(arg, -1, 0);
            break;
        }
    }
    d = Snapped(d, dScale);
    f.A = a;
    f.B = arg.B;
    // For a constant argument C carries -K, so that A * f₀(-C) + D still gives the right value: K
    // = -2 gives C = 2 and f₀(-2).
    f.C = arg.B == 0 ? -arg.K : Snapped(arg.C, arg.CScale);
    f.D = d;
    // Text and Term below are written from the same snapped C that the fields report.
    arg.C = f.C;
    // A factor of 1 is left out and -1 shrinks to a sign; this text and the offset serve both Text
    // and Term.
    const QString factor = a == 1 ? QString() : a == -1 ? QStringLiteral("-") : Number(a) + QStringLiteral(" * ");
    const QString offset = d > 0 ? QStringLiteral(" + ") + Number(d)
                           : d < 0 ? QStringLiteral(" - ") + Number(-d)
                                   : QString();
    f.Text = QStringLiteral("g(x) = ") + factor + FunctionName(0) + u'(' + ArgText(arg, false) + u')' + offset;
    TRenderer r;
    r.LeafTerm = f0_;
    f.Term = factor + r.Put(f0_, arg) + offset;
    f.Words = FormulaWords(f.A, f.B, f.C, f.D);
    return f;
}

std::optional<TChangeWay> TChangeWay::Swapped(int index) const {
    if (index < 0 || index + 1 >= StepCount()) return std::nullopt;
    // Works on a copy; this way keeps its order.
    TChangeWay way = *this;
    std::swap(way.steps_[static_cast<std::size_t>(index)],
              way.steps_[static_cast<std::size_t>(index) + 1]);
    return way;
}

std::optional<TWaySwapVerdict> TChangeWay::SwapVerdict(int index, const TRanges& ranges) const {
    const std::optional<TChangeWay> other = Swapped(index);
    if (!other) return std::nullopt;
    TTBaum mine, theirs;
    try {
        mine.SetTerm(ToAnsi(LastTerm()));
        theirs.SetTerm(ToAnsi(other->LastTerm()));
    } catch (const EOverflow&) {
        // a term the engine cannot read is undefined everywhere, as in the practice check
    }
    TWaySwapVerdict v;
    // Compares the two concrete terms on the frame, so the verdict depends on f₀ and the ranges
    // and not on the kinds of the two steps alone.
    v.Same = SameFunctionOnFrame(mine, theirs, ranges);
    if (v.Same) {
        v.Text = TWayText::tr("Gleich: die beiden Schritte dürfen die Reihenfolge tauschen.");
    } else {
        // The h's are numbered in step order, so each of the two ways needs its own list to match
        // its tree.
        const THs hs = SecondFunctions(steps_), otherHs = SecondFunctions(other->steps_);
        v.Text = TWayText::tr("Anders: %1 ist nicht %2.")
                     .arg(NestedText(WayTree(steps_, hs), hs),
                          NestedText(WayTree(other->steps_, otherHs), otherHs));
    }
    return v;
}

QJsonValue TChangeWay::ToJson() const {
    QJsonArray steps;
    for (const TWayStep& s : steps_) {
        QJsonObject o;
        o.insert(QStringLiteral("change"), ChangeId(s.Change));
        // Written under the same conditions under which FromJson demands or refuses the entry; the
        // two must change together.
        if (HasAmount(s.Change)) o.insert(QStringLiteral("amount"), WayAmountValue(s.Amount));
        if (HasSecondFunction(s.Change)) o.insert(QStringLiteral("h"), s.H);
        steps.append(o);
    }
    QJsonObject way;
    way.insert(QStringLiteral("f0"), f0_);
    way.insert(QStringLiteral("steps"), steps);
    return way;
}

std::optional<TChangeWay> TChangeWay::FromJson(const QJsonValue& json, QString* reason) {
    const auto fail = [reason](const QString& why) -> std::optional<TChangeWay> {
        // The reason is written on failure alone; after a success the caller's string is
        // unchanged.
        if (reason) *reason = why;
        return std::nullopt;
    };
    const QString way = TWayText::tr("der Weg der Änderungen");
    if (!json.isObject()) return fail(TWayText::tr("%1 ist kein Objekt").arg(way));
    const QJsonObject o = json.toObject();
    for (auto it = o.constBegin(); it != o.constEnd(); ++it)
        if (it.key() != QLatin1String("f0") && it.key() != QLatin1String("steps"))
            return fail(TWayText::tr("%1 hat den unbekannten Eintrag %2")
                            .arg(way, QuoteInput(it.key())));
    const QJsonValue f0 = o.value(QStringLiteral("f0"));
    if (f0.isUndefined()) return fail(TWayText::tr("%1 des Wegs fehlt").arg(Key("f0")));
    if (!f0.isString()) return fail(TWayText::tr("%1 des Wegs ist kein Text").arg(Key("f0")));
    const QJsonValue stepsValue = o.value(QStringLiteral("steps"));
    if (stepsValue.isUndefined()) return fail(TWayText::tr("%1 des Wegs fehlt").arg(Key("steps")));
    if (!stepsValue.isArray()) return fail(TWayText::tr("%1 des Wegs ist keine Liste").arg(Key("steps")));
    const QJsonArray steps = stepsValue.toArray();
    // Checked before the loop, so an overlong list costs no parsing of terms.
    if (steps.size() > kMaxWaySteps)
        return fail(TWayText::tr("der Weg hat %1 Schritte; erlaubt sind höchstens %2")
                        .arg(steps.size())
                        .arg(kMaxWaySteps));
    TChangeWay result(f0.toString());
    if (result.f0_.isEmpty() && !steps.isEmpty())
        return fail(TWayText::tr("der Weg hat Schritte, aber kein %1").arg(Key("f0")));
    // An empty f₀ gets past here just for a way without steps; the test above has refused the
    // other case.
    if (!result.f0_.isEmpty())
        if (const std::optional<QString> fault = WayTermFault(result.f0_))
            return fail(TWayText::tr("%1 des Wegs: %2").arg(Key("f0"), OneLine(*fault)));
    // Follows the way as TermAt does, one step at a time, so the length of every intermediate term
    // can be checked without rebuilding from f₀.
    QString term = result.f0_;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString head = TWayText::tr("Schritt %1 des Wegs: ").arg(i + 1);
        if (!steps.at(i).isObject()) return fail(head + TWayText::tr("er ist kein Objekt"));
        const QJsonObject s = steps.at(i).toObject();
        const QJsonValue id = s.value(QStringLiteral("change"));
        if (id.isUndefined()) return fail(head + TWayText::tr("%1 fehlt").arg(Key("change")));
        if (!id.isString()) return fail(head + TWayText::tr("%1 ist kein Text").arg(Key("change")));
        const std::optional<TChangeKind> kind = ChangeKindOfId(id.toString());
        if (!kind)
            return fail(head + TWayText::tr("die Änderung %1 gibt es nicht").arg(QuoteInput(id.toString())));
        TWayStep step;
        step.Change = *kind;
        for (auto it = s.constBegin(); it != s.constEnd(); ++it) {
            // Which keys are allowed depends on the change, so its id has to be resolved first: an
            // "h" on a shift is refused, and so is an "amount" on a sum.
            const bool known = it.key() == QLatin1String("change") ||
                               (it.key() == QLatin1String("amount") && HasAmount(*kind)) ||
                               (it.key() == QLatin1String("h") && HasSecondFunction(*kind));
            if (!known)
                return fail(head + TWayText::tr("die Änderung %1 hat keinen Eintrag %2")
                                       .arg(Key(ChangeRow(*kind)->Id), QuoteInput(it.key())));
        }
        // The range exists exactly for changes with an amount, so this test also decides whether
        // the entry is required.
        if (const auto range = WayAmountRange(*kind)) {
            const QJsonValue amount = s.value(QStringLiteral("amount"));
            if (amount.isUndefined()) return fail(head + TWayText::tr("%1 fehlt").arg(Key("amount")));
            if (!amount.isDouble()) return fail(head + TWayText::tr("%1 ist keine Zahl").arg(Key("amount")));
            const double value = amount.toDouble();
            // Written as a negated "inside" test, which would refuse a NaN as well; both ends are
            // allowed.
            if (!(value >= double(range->first) && value <= double(range->second)))
                return fail(head + TWayText::tr("der Betrag %1 liegt nicht zwischen %2 und %3")
                                       .arg(FormatGeneral(value, 9, 1), AmountText(range->first),
                                            AmountText(range->second)));
            // Narrowed to float after the range test, so the cast cannot overflow.
            step.Amount = static_cast<float>(value);
        }
        if (HasSecondFunction(*kind)) {
            const QJsonValue h = s.value(QStringLiteral("h"));
            if (h.isUndefined()) return fail(head + TWayText::tr("%1 fehlt").arg(Key("h")));
            if (!h.isString()) return fail(head + TWayText::tr("%1 ist kein Text").arg(Key("h")));
            step.H = h.toString();
            // Caught before the term check, so that an empty h gets its own reason.
            if (step.H.isEmpty()) return fail(head + TWayText::tr("%1 ist leer").arg(Key("h")));
            if (const std::optional<QString> fault = WayTermFault(step.H))
                return fail(head + OneLine(*fault));
        }
        term = RebuildNewFunctionTexts(step.Change, step.Amount, term, step.H).NewTerm;
        // Terms can grow with each step although f₀ and every h are short enough alone, so the
        // combined term is measured too.
        if (term.size() > kMaxTermLength) return fail(head + OneLine(TermTooLongMessage(term.size())));
        // Pushed directly: unused fields still hold their defaults, and Append would rebuild the
        // term from f₀ for every step.
        result.steps_.push_back(step);
    }
    return result;
}
