// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/SessionModel.h"

// Holds the live session beside a copy of its last saved state and turns writes into signals. A
// content setter stores the new value, emits the signal of that part and ends in Touched, which
// emits Changed and works out whether the session still equals the saved copy. A slot therefore
// reads the new value through Session(), but Modified() catches up only after these signals. Load
// and Restore swap the whole session and then announce its parts, while TStep objects share a
// nesting counter on the model, so that only the outermost one marks a step's begin and end.
TSessionModel::TSessionModel(QObject* parent) : QObject(parent) {}

void TSessionModel::Touched() {
    if (loading_) return;
    emit Changed();
    // Compared by value: moving the position from 40 to 41 and back, with the old amount, flips
    // Modified to true and then to false. After MarkSaved(true), unsaved_ keeps it true whatever
    // the session holds.
    const bool now = unsaved_ || !(session_ == saved_);
    if (now == modified_) return;
    modified_ = now;
    emit ModifiedChanged(now);
}

void TSessionModel::SetF(const QString& f) {
    if (session_.F == f) return;
    session_.F = f;
    // A typed f that the way does not end in starts a new way from it.
    const bool newWay = !session_.Way.Follows(f);
    // Done before TermsChanged, so no slot meets the new f beside a way that does not follow it.
    if (newWay) session_.Way.Start(f);
    emit TermsChanged();
    if (newWay) emit WayChanged();
    Touched();
}

void TSessionModel::SetWay(const TChangeWay& way) {
    if (session_.Way == way) return;
    session_.Way = way;
    emit WayChanged();
    Touched();
}

void TSessionModel::AppendWayStep(const QString& newF) {
    if (newF.isEmpty()) return;
    // Works on a copy, so that SetWay can compare it with the old way and announces the finished
    // result once.
    TChangeWay way = session_.Way;
    if (!way.Follows(session_.F)) way.Start(session_.F);
    TWayStep step{session_.Change, 0, {}};
    // A change that uses no amount keeps 0 in its step, so a leftover amount from an earlier
    // change does not get in; h is likewise taken only where the change needs it.
    const TChangeRow* row = ChangeRow(session_.Change);
    if (row && row->Amount != TAmountRule::None) step.Amount = session_.Amount;
    if (ChangeInputPanel(session_.Change) == TInputPanel::SecondFunction) step.H = session_.H;
    // The limit is tested first, so a full way is not appended to. Starting from newF drops the
    // earlier steps but lets the way follow the f that comes next.
    if (way.StepCount() >= kMaxWaySteps || way.Append(step) != newF) way.Start(newF);
    SetWay(way);
}

std::optional<QString> TSessionModel::UndoWayStep() {
    TChangeWay way = session_.Way;
    std::optional<QString> back = way.UndoLast();
    if (back) SetWay(way);
    return back;
}

void TSessionModel::SetH(const QString& h) {
    if (session_.H == h) return;
    session_.H = h;
    emit TermsChanged();
    Touched();
}

void TSessionModel::SetChange(TChangeKind change) {
    session_.Change = change;
    emit ChangeChanged();
    Touched();
}

void TSessionModel::SetAmount(int position, float amount) {
    session_.Position = position;
    session_.Amount = amount;
    emit AmountChanged();
    Touched();
}

void TSessionModel::SetShownGroups(std::uint8_t groups) {
    session_.ShownGroups = groups;
    emit LevelsChanged();
    Touched();
}

QString TSessionModel::AppendLogEntry(const QString& term) {
    const QString entry = session_.AppendLogEntry(term);
    emit LogChanged();
    Touched();
    return entry;
}

bool TSessionModel::UndoLastLogEntry() {
    if (!session_.UndoLastLogEntry()) return false;
    emit LogChanged();
    Touched();
    return true;
}

void TSessionModel::ClearLog() {
    session_.ClearLog();
    emit LogChanged();
    Touched();
}

void TSessionModel::RemoveLogEntries(const std::vector<int>& indexes) {
    session_.RemoveLogEntries(indexes);
    emit LogChanged();
    Touched();
}

void TSessionModel::SetLog(const QStringList& entries) {
    session_.Log = entries;
    emit LogChanged();
    Touched();
}

void TSessionModel::SetLogLetter(unsigned char letter) {
    session_.LogLetter = letter;
    emit LogChanged();
    Touched();
}

TColor TSessionModel::NextGraphColor() {
    session_.NextGraphColor();
    // Read after the cycle has advanced, so the colour returned belongs to the index now stored.
    const TColor color = GraphColorAt(session_.GraphColorIndex, palette_);
    emit ColorCycleChanged();
    Touched();
    return color;
}

void TSessionModel::SetPalette(TGraphPalette palette) {
    // No Touched here: the palette is not part of the session and must not make it count as
    // modified.
    if (palette_ == palette) return;
    palette_ = palette;
    emit PaletteChanged();
}

void TSessionModel::SetGraphColorIndex(int index) {
    session_.GraphColorIndex = index;
    emit ColorCycleChanged();
    Touched();
}

void TSessionModel::ClearPicture(const TRanges& ranges) {
    session_.Picture.Clear(ranges);
    emit PictureChanged();
    Touched();
}

void TSessionModel::AddGraph(const TPictureGraph& graph) {
    session_.Picture.Graphs.push_back(graph);
    emit PictureChanged();
    Touched();
}

void TSessionModel::AddText(const TPictureText& text) {
    session_.Picture.Texts.push_back(text);
    emit PictureChanged();
    Touched();
}

void TSessionModel::SetLastGraphLetter(const QString& letter) {
    // Calling back() on an empty vector is undefined, so this guard must stay first.
    if (session_.Picture.Graphs.empty()) return;
    session_.Picture.Graphs.back().Letter = letter;
    emit PictureChanged();
    Touched();
}

void TSessionModel::SetPicture(const TDisplayList& list) {
    session_.Picture = list;
    emit PictureChanged();
    Touched();
}

void TSessionModel::Reset() {
    session_.Reset();
    // Copied after the reset, so later changes are measured against the start values.
    saved_ = session_;
    unsaved_ = false;
    modified_ = false;
    emit StepsForgotten();
}

TSessionModel::TStep::TStep(TSessionModel& model, const QString& caption, TStepKind kind)
    : model_(model) {
    // With two nested steps the depth goes 0, 1, 2, 1, 0: StepBegun goes out at the first 1 and
    // StepEnded at the last 0, with the outer caption and kind.
    if (model_.stepDepth_++ > 0) return;
    model_.stepCaption_ = caption;
    model_.stepKind_ = kind;
    emit model_.StepBegun();
}

TSessionModel::TStep::~TStep() {
    if (--model_.stepDepth_ > 0) return;
    emit model_.StepEnded(model_.stepCaption_, model_.stepKind_);
}

void TSessionModel::EndTyping() {
    emit TypingEnded();
}

void TSessionModel::ForgetSteps() {
    emit StepsForgotten();
}

void TSessionModel::Restore(const TSession& session) {
    const TSession in = session; // `session` may be this model's own
    const TSession was = session_;
    // The whole session is in place before the first signal, and the comparisons use the two local
    // copies, so a slot that writes to the model cannot disturb them.
    session_ = in;
    if (was.ShownGroups != in.ShownGroups) emit LevelsChanged();
    if (was.F != in.F || was.H != in.H) emit TermsChanged();
    if (was.Change != in.Change) emit ChangeChanged();
    if (was.Position != in.Position || was.Amount != in.Amount) emit AmountChanged();
    if (was.Log != in.Log || was.LogLetter != in.LogLetter) emit LogChanged();
    if (was.GraphColorIndex != in.GraphColorIndex) emit ColorCycleChanged();
    if (!(was.Picture == in.Picture)) emit PictureChanged();
    if (!(was.Way == in.Way)) emit WayChanged();
    if (!(was == in)) Touched();
}

void TSessionModel::Load(const TSession& session) {
    const TSession in = session; // `session` may be this model's own
    // saved_ stays as it was, so Touched measures the loaded session against the earlier saved
    // state until MarkSaved is called.
    session_ = in;
    emit LevelsChanged();
    emit TermsChanged();
    emit ChangeChanged();
    emit AmountChanged();
    emit LogChanged();
    emit ColorCycleChanged();
    emit PictureChanged();
    emit WayChanged();
    emit Loaded();
    Touched();
}

void TSessionModel::MarkSaved(bool unsaved) {
    saved_ = session_;
    unsaved_ = unsaved;
    emit Saved();
    // The session equals saved_ at this point, so the flag alone decides.
    const bool now = unsaved;
    if (now == modified_) return;
    modified_ = now;
    emit ModifiedChanged(now);
}
