// SPDX-License-Identifier: GPL-3.0-or-later
// A display list shown again on the frame shown (a drawing taken back and redone): the
// bitmap and the picture at the screen's resolution are those of the list drawn in whole,
// pixel for pixel, for graphs in both pen modes (a not-xor one drawn twice disappears), texts
// and letters at the edge, while only the difference is drawn: graphs added are drawn on, a
// list of fewer graphs starts from a kept state of the graphs. Other ranges draw it all.

#include "TestSupport.h"
#include "model/PictureCheckpoints.h"
#include "model/PictureRenderer.h"
#include "model/ScreenPicture.h"
#include "plot/TFormKS.h"
#include "program/ProgramWindows.h"
#include "toolkit/Image.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int kGraphs = 30;
const TRanges kOtherRanges{-3, 4, -2, 6};

// `count` graphs of a lesson; `notXor`: every third in not-xor, the 11th drawn again right
// after it; `letters`: every fourth and the last one lettered.
TDisplayList Lesson(bool notXor, bool letters, int texts) {
    const char* const terms[] = {"(x-%1)^3-(x-%1)", "2*SIN(x+%1)", "1/(x-%1)", "SQRT(x+%1)",
                                 "ABS(x-%1)-2"};
    const TColor colors[] = {clRed, clGreen, clFuchsia, clMaroon, clBlack};
    TDisplayList list;
    for (int i = 0; i < kGraphs; ++i) {
        if (notXor && i == 11) {
            list.Graphs.push_back(list.Graphs.back());
            continue;
        }
        // The last two run through the texts.
        const QString term = i == kGraphs - 1 ? QStringLiteral("4.35")
                             : i == kGraphs - 2
                                 ? QStringLiteral("1.25")
                                 : QString::fromLatin1(terms[i % 5]).arg((i % 9) / 2.0 - 2);
        TPictureGraph g{term, colors[i % 5],
                        notXor && i % 3 == 1 ? TPenMode::pmNotXor : TPenMode::pmCopy,
                        i % 7 == 0 ? 1 : 3};
        if (letters && (i % 4 == 0 || i == kGraphs - 1))
            g.Letter = QStringLiteral("%1)").arg(QChar(u'a' + i % 26));
        list.Graphs.push_back(g);
    }
    for (int t = 0; t < texts; ++t)
        list.Texts.push_back({QStringLiteral("%1) f(x) = x^%2").arg(QChar(u'a' + t)).arg(t + 2),
                              -4.5f + 2.5f * t, 4.5f - 3.1f * t});
    return list;
}

TDisplayList FirstGraphs(TDisplayList list, int count) {
    list.Graphs.resize(static_cast<std::size_t>(count));
    return list;
}

struct TUndoCase {
    const char* name;
    bool notXor, letters;
    int texts;
};

struct TParam {
    TUndoCase lesson;
    qreal ratio; // the picture at the screen's resolution compared (1: the bitmap alone)
};

void PrintTo(const TParam& p, std::ostream* os) {
    *os << p.lesson.name << " at " << p.ratio;
}

class PictureUndo : public ::testing::TestWithParam<TParam> {
protected:
    void SetUp() override {
        form = std::make_unique<TFormKS>(sessionModel);
        FormKS = form.get();
        form->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        FormKS = nullptr;
        form.reset();
    }

    TImage* Image() const { return Control<TImage>(form.get(), "Image1"); }
    qreal Ratio() const { return GetParam().ratio; }

    // The window shows `want` as the list drawn in whole shows it, and the session holds it.
    void ExpectWhole(const TDisplayList& want, const std::string& when) {
        const QImage& bitmap = Image()->Bitmap();
        EXPECT_TRUE(bitmap == RenderPictureImage(want, bitmap.size())) << when << ": bitmap";
        if (Ratio() > 1) {
            QImage screen = form->ScreenPicture(Ratio());
            QImage whole = RenderScreenPicture(want, bitmap.size(), Ratio());
            whole.setDevicePixelRatio(1);
            EXPECT_TRUE(screen == whole) << when << ": at the screen's resolution";
        }
        EXPECT_EQ(sessionModel.Session().Picture, want) << when;
    }

    TSessionModel sessionModel;
    std::unique_ptr<TFormKS> form;
};

TEST_P(PictureUndo, ShownAgainItIsTheWholeListsPictureDrawingOnlyTheDifference) {
    const TUndoCase& c = GetParam().lesson;
    const TDisplayList lesson = Lesson(c.notXor, c.letters, c.texts);
    TDisplayList fewerTexts = lesson;
    if (!fewerTexts.Texts.empty()) fewerTexts.Texts.pop_back();
    // The last graph's letter taken back.
    TDisplayList unlettered = lesson;
    unlettered.Graphs.back().Letter.clear();
    TDisplayList unreadable = FirstGraphs(lesson, kGraphs - 2);
    unreadable.Graphs.push_back({QStringLiteral("x+*"), clRed, TPenMode::pmCopy, 3});
    unreadable.Graphs.push_back(lesson.Graphs[kGraphs - 2]);
    TDisplayList otherFrame = lesson;
    otherFrame.Ranges = kOtherRanges;

    struct TStep {
        const char* what;
        TDisplayList show;
        TDisplayList want; // what the window shows and keeps, when not `show`
        bool whole;        // other ranges: everything drawn again
    };
    const TStep steps[] = {
        {"one graph taken back", FirstGraphs(lesson, kGraphs - 1), {}, false},
        {"two graphs taken back", FirstGraphs(lesson, kGraphs - 2), {}, false},
        {"both again", lesson, {}, false},
        {"back beyond the nearer states", FirstGraphs(lesson, 17), {}, false},
        {"again from there", lesson, {}, false},
        {"a text taken back", fewerTexts, {}, false},
        {"a letter taken back", unlettered, {}, false},
        {"every graph taken back", FirstGraphs(lesson, 0), {}, false},
        {"all again", lesson, {}, false},
        {"one whose term cannot be read, then the last but one", unreadable,
         FirstGraphs(lesson, kGraphs - 1), false},
        {"other ranges", otherFrame, {}, true},
        {"one taken back on them", FirstGraphs(otherFrame, kGraphs - 1), {}, false},
        {"the first ranges again", lesson, {}, true},
    };

    form->ShowDisplayList(lesson);
    ExpectWhole(lesson, "first shown");
    form->KeepCheckpoints();
    for (const TStep& s : steps) {
        const TDisplayList& want = s.want.Graphs.empty() ? s.show : s.want;
        QSignalSpy announced(&sessionModel, &TSessionModel::PictureChanged);
        const int drawn = form->GraphsDrawn(), screenDrawn = form->ScreenGraphsDrawn();
        form->ShowDisplayList(s.show);
        ExpectWhole(want, s.what);
        const int onBitmap = form->GraphsDrawn() - drawn;
        const int onScreen = form->ScreenGraphsDrawn() - screenDrawn;
        if (s.whole) {
            EXPECT_EQ(onBitmap, static_cast<int>(want.Graphs.size())) << s.what;
            if (Ratio() > 1) EXPECT_EQ(onScreen, static_cast<int>(want.Graphs.size())) << s.what;
        } else {
            // From a state at most kSpacing graphs below (every graph taken back: none).
            const int most = want.Graphs.empty() ? 0 : int{TPictureCheckpoints::kSpacing} - 1;
            EXPECT_LE(onBitmap, most) << s.what;
            if (Ratio() > 1) EXPECT_LE(onScreen, most) << s.what;
            EXPECT_EQ(announced.count(), 1) << s.what;
        }
    }
}

const TUndoCase kLessons[] = {
    {"CopyGraphs", false, false, 0},
    {"NotXorGraphs", true, false, 0},
    {"Letters", true, true, 0},
    {"TextsAndLetters", true, true, 3},
};

std::vector<TParam> Params() {
    std::vector<TParam> params;
    for (const qreal ratio : {1.0, 1.5, 2.0})
        for (const TUndoCase& c : kLessons)
            params.push_back({c, ratio});
    return params;
}

INSTANTIATE_TEST_SUITE_P(Lessons, PictureUndo, ::testing::ValuesIn(Params()), [](const auto& info) {
    const qreal r = info.param.ratio;
    return std::string(info.param.lesson.name) + "AtRatio" +
           (r == 1.5 ? "1_5" : std::to_string(int(r)));
});

// Graphs drawn one by one as the pupil draws them: no state is taken while a graph is shown,
// but once the program is idle; a drawing taken back then starts from it.
TEST(PictureUndoAfterDrawing, StatesAreTakenWhenIdleAndUsed) {
    TSessionModel sessionModel;
    TFormKS form(sessionModel);
    FormKS = &form;
    form.show();
    QApplication::processEvents();
    const auto idle = [&] {
        const qint64 before = form.CheckpointBytes();
        QElapsedTimer waited;
        waited.start();
        while (form.CheckpointBytes() == before && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    };
    const TDisplayList lesson = Lesson(true, true, 0);
    for (int i = 0; i < 10; ++i) {
        form.DrawGraph(lesson.Graphs[static_cast<std::size_t>(i)]);
        if (!lesson.Graphs[static_cast<std::size_t>(i)].Letter.isEmpty())
            form.LabelLastGraph(lesson.Graphs[static_cast<std::size_t>(i)].Letter);
    }
    EXPECT_EQ(form.CheckpointBytes(), 0) << "taken while drawing";
    idle();
    EXPECT_GT(form.CheckpointBytes(), 0);
    form.DrawGraph(lesson.Graphs[10]);
    idle();

    const TDisplayList taken = sessionModel.Session().Picture;
    ASSERT_EQ(taken.Graphs.size(), 11u);
    const int drawn = form.GraphsDrawn();
    form.ShowDisplayList(FirstGraphs(taken, 10));
    EXPECT_EQ(form.GraphsDrawn(), drawn) << "the state after ten graphs restored";
    const QImage& bitmap = Control<TImage>(&form, "Image1")->Bitmap();
    EXPECT_TRUE(bitmap == RenderPictureImage(FirstGraphs(taken, 10), bitmap.size()));
    FormKS = nullptr;
}

} // namespace
