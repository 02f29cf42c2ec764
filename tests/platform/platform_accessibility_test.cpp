// What assistive technology reads of a form, through Qt's accessibility interfaces on real
// widgets: a label's caption as the name of its FocusControl (with no keyboard effect and no
// change to how the label looks), memos named as their descriptions say, the windows' roles, a form
// described by its memos' text (or a dialog's by its free labels), and an announcing label as a
// status bar holding a notification of its caption, which is reported shown when, and only when,
// the label announces.
#include "platform/qt/forms.h"
#include "platform/qt/qt_access.h"
#include "tests/support/try_verify.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

using namespace platform;

namespace {

template <class F>
struct TProbeFormDfm {
    static constexpr TFormProps Form{.Caption = "Probe", .Width = 316, .Height = 335};
    static constexpr TLabelProps YearLabel{.Left = 8, .Top = 8, .Caption = "Year:",
                                           .FocusControl = Control<&F::YearEdit>};
    static constexpr TEditProps YearEdit{.Left = 100, .Top = 8, .Width = 100, .Height = 24, .TabOrder = 0};
    static constexpr TLabelProps PairLabel{.Left = 8, .Top = 40, .Caption = "Tom & Jerry",
                                           .FocusControl = Control<&F::PairList>};
    static constexpr TLabelProps PlainPairLabel{.Left = 8, .Top = 70, .Caption = "Tom & Jerry"};
    static constexpr TListBoxProps PairList{.Left = 100, .Top = 40, .Width = 100, .Height = 40, .TabOrder = 1,
                                            .Items = "Tom\nJerry\n"};
    static constexpr TLabelProps MemoLabel{.Left = 8, .Top = 100, .Caption = "&Memo",
                                           .FocusControl = Control<&F::LabelledMemo>};
    static constexpr TMemoProps LabelledMemo{.Left = 100, .Top = 100, .Width = 100, .Height = 40, .TabOrder = 2,
                                             .AccessibleName = "Not read: the label names it"};
    static constexpr TMemoProps FreeMemo{.Left = 100, .Top = 150, .Width = 100, .Height = 40, .TabOrder = 3,
                                         .Lines = "A text with no label beside it.\n", .ReadOnly = true,
                                         .AccessibleName = Form.Caption};
    static constexpr TMemoProps UnnamedMemo{.Left = 210, .Top = 150, .Width = 90, .Height = 40, .TabOrder = 4};
    static constexpr TLabelProps AnswerLabel{.Left = 8, .Top = 200, .Caption = "", .Announces = true};
};

// A sizeable form whose labels name its controls before those are declared, as in the program.
class TProbeForm : public TForm {
    using Dfm = TProbeFormDfm<TProbeForm>;

public:
    TProbeForm() : TForm(Dfm::Form) {}

    TLabel YearLabel{this, Dfm::YearLabel};
    TLabel PairLabel{this, Dfm::PairLabel};
    TLabel PlainPairLabel{this, Dfm::PlainPairLabel};
    TLabel MemoLabel{this, Dfm::MemoLabel};
    TEdit YearEdit{this, Dfm::YearEdit};
    TListBox PairList{this, Dfm::PairList};
    TMemo LabelledMemo{this, Dfm::LabelledMemo};
    TMemo FreeMemo{this, Dfm::FreeMemo};
    TMemo UnnamedMemo{this, Dfm::UnnamedMemo};
    TLabel AnswerLabel{this, Dfm::AnswerLabel};
};

// A dialog with labels and no memo, as the About box: its labels that name no control describe it.
template <class F>
struct TLabelDialogDfm {
    static constexpr TFormProps Form{.Caption = "About", .ClientWidth = 200, .ClientHeight = 120,
                                     .BorderStyle = TFormBorderStyle::bsDialog};
    static constexpr TLabelProps Product{.Left = 8, .Top = 8, .Caption = "Product"};
    static constexpr TLabelProps Terms{.Left = 8, .Top = 30, .Caption = "Free software,\nsee the licence.",
                                       .WordWrap = true};
    static constexpr TLabelProps NameLabel{.Left = 8, .Top = 70, .Caption = "Name:",
                                           .FocusControl = Control<&F::NameEdit>};
    static constexpr TEditProps NameEdit{.Left = 80, .Top = 70, .Width = 100, .Height = 24, .TabOrder = 0};
};

class TLabelDialog : public TForm {
    using Dfm = TLabelDialogDfm<TLabelDialog>;

public:
    TLabelDialog() : TForm(Dfm::Form) {}

    TLabel Product{this, Dfm::Product};
    TLabel Terms{this, Dfm::Terms};
    TLabel NameLabel{this, Dfm::NameLabel};
    TEdit NameEdit{this, Dfm::NameEdit};
};

// The accessibility events of the whole program since the last Clear, while it is recorded.
struct EventLog {
    static std::vector<std::pair<QObject*, QAccessible::Event>>& Events() {
        static std::vector<std::pair<QObject*, QAccessible::Event>> events;
        return events;
    }
    static void Record(QObject* source, QAccessible::Event type) { Events().emplace_back(source, type); }
    static int Count(QObject* object, QAccessible::Event type) {
        int count = 0;
        for (const auto& [source, kind] : Events()) {
            count += source == object && kind == type ? 1 : 0;
        }
        return count;
    }
};

constexpr TFormProps DialogProps{.Caption = "A dialog", .ClientWidth = 200, .ClientHeight = 100,
                                 .BorderStyle = TFormBorderStyle::bsDialog};

QAccessibleInterface* Accessible(const TControl& control) {
    return QAccessible::queryAccessibleInterface(control.Handle());
}

QString NameOf(const TControl& control) {
    return Accessible(control)->text(QAccessible::Name);
}

// The text a form tells assistive technology as its own: its window's description, and the names
// of the lines of static text inside the window that no widget stands behind (where a dialog
// tells its text so), joined by " | ": the text must come once, by one of the two.
QString ToldText(const TForm& form) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.Window());
    QStringList told{window->text(QAccessible::Description)};
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        if (child != nullptr && child->object() == nullptr && child->role() == QAccessible::StaticText) {
            told << child->text(QAccessible::Name);
            // The line belongs to the window as each of its children.
            if (child->parent() != window || window->indexOfChild(child) != i) {
                return QStringLiteral("a line that is not the window's own child %1").arg(i);
            }
        }
    }
    told.removeAll(QString());
    return told.join(QStringLiteral(" | "));
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Runs first: the names come with the first showing, once every control of the form exists.
    void labelsNameTheirControlsFromTheFirstShowing() {
        QCOMPARE(NameOf(form_.YearEdit), QString());
        QCOMPARE(form_.YearLabel.FocusControl(), nullptr);
        form_.Show();
        QVERIFY(QTest::qWaitForWindowActive(form_.Window()));
        QCOMPARE(form_.YearLabel.FocusControl(), &form_.YearEdit);
        QCOMPARE(NameOf(form_.YearEdit), QStringLiteral("Year:"));
        QCOMPARE(NameOf(form_.PairList), QStringLiteral("Tom & Jerry"));
        QCOMPARE(NameOf(form_.LabelledMemo), QStringLiteral("&Memo"));
    }

    void aLabelShowsItsTextAsItsName() {
        QCOMPARE(Accessible(form_.PlainPairLabel)->role(), QAccessible::StaticText);
        QCOMPARE(NameOf(form_.PlainPairLabel), QStringLiteral("Tom & Jerry"));
    }

    void theNameFollowsTheCaption() {
        form_.YearLabel.SetCaption("Another year:");
        QCOMPARE(NameOf(form_.YearEdit), QStringLiteral("Another year:"));
        QCOMPARE(NameOf(form_.YearLabel), QStringLiteral("Another year:"));
        form_.YearLabel.SetCaption("Year:");
    }

    // A naming label draws "&" literally, exactly as a label that names nothing.
    void aNamingLabelLooksAsBefore() {
        const QImage naming = form_.PairLabel.Handle()->grab().toImage();
        const QImage plain = form_.PlainPairLabel.Handle()->grab().toImage();
        QCOMPARE(naming.size(), plain.size());
        QVERIFY(naming == plain);
    }

    // "&Memo" names the memo but is no keyboard shortcut to it.
    void aNamingLabelTakesNoShortcut() {
        form_.PairList.SetFocus();
        TRY_VERIFY(form_.PairList.Focused());
        QTest::keyClick(form_.Window(), Qt::Key_M, Qt::AltModifier);
        QTest::qWait(50);
        QVERIFY(form_.PairList.Focused());
        QVERIFY(!form_.LabelledMemo.Focused());
    }

    // A memo is named as its description says (here, as on the notices, by the form's caption);
    // one whose description gives no name has none, whatever the form's caption, and a label
    // that names a memo wins over the setting.
    void aMemoTakesTheNameItsDescriptionGives() {
        QCOMPARE(NameOf(form_.FreeMemo), QStringLiteral("Probe"));
        QCOMPARE(NameOf(form_.UnnamedMemo), QString());
        QCOMPARE(NameOf(form_.LabelledMemo), QStringLiteral("&Memo"));
    }

    // A memo's text as a listener hears it: the lines joined, a hyphenated word and a broken path
    // whole.
    void aFormIsDescribedByItsMemosText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("description");
        QTest::newRow("one line") << "A text with no label beside it." << "A text with no label beside it.";
        QTest::newRow("lines joined by a blank, empty ones left out")
            << "Sie müssen ein Jahr in\nZahlenformat eintippen,\n\nnicht so: 20 \n" << "Sie müssen ein Jahr in Zahlenformat eintippen, nicht so: 20";
        QTest::newRow("a word broken at the line's end joined whole")
            << "Am Wendepunkt eines Jahr-\nhunderts, aber" << "Am Wendepunkt eines Jahrhunderts, aber";
        QTest::newRow("a hyphen before a capital kept") << "Nord-\nSüd" << "Nord- Süd";
        QTest::newRow("a path broken after a slash joined whole")
            << "in der Datei\n/home/anna/.local/share/\ndoc/tagwender/copyright."
            << "in der Datei /home/anna/.local/share/doc/tagwender/copyright.";
        QTest::newRow("a Windows path broken after a backslash joined whole")
            << "in der Datei\nC:\\Users\\anna\\AppData\\\nLocal\\Tagwender\\LICENSE.txt."
            << "in der Datei C:\\Users\\anna\\AppData\\Local\\Tagwender\\LICENSE.txt.";
        QTest::newRow("no text, no description") << "" << "";
    }
    // The description is read when asked, so it follows the memo's current text, and each edit is
    // reported as a change of it.
    void aFormIsDescribedByItsMemosText() {
        QFETCH(QString, text);
        QFETCH(QString, description);
        auto* memo = static_cast<QPlainTextEdit*>(form_.FreeMemo.Handle());
        const QString before = memo->toPlainText();
        EventLog::Events().clear();
        memo->setPlainText(text);
        const auto restore = qScopeGuard([&] { memo->setPlainText(before); });
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.Window());
        QCOMPARE(window->text(QAccessible::Description), description);
        QCOMPARE(ToldText(form_), description);
        QVERIFY(EventLog::Count(form_.Window(), QAccessible::DescriptionChanged) >= 1);
    }

    // A dialog with a memo, as the notices, tells the memo's text once, and each edit of it.
    void aDialogTellsItsMemosTextOnceAndEachEdit() {
        TForm dialog(DialogProps);
        TMemo memo(&dialog, TMemoProps{.Left = 8, .Top = 8, .Width = 180, .Height = 60, .TabOrder = 0,
                                       .Lines = "You must choose\na month first.\n"});
        dialog.Show();
        const auto close = qScopeGuard([&] { dialog.Close(); });
        QCOMPARE(ToldText(dialog), QStringLiteral("You must choose a month first."));
        EventLog::Events().clear();
        static_cast<QPlainTextEdit*>(memo.Handle())->setPlainText(QStringLiteral("Then a day."));
        QCOMPARE(ToldText(dialog), QStringLiteral("Then a day."));
        QVERIFY(EventLog::Count(dialog.Window(), QAccessible::DescriptionChanged) +
                    EventLog::Count(dialog.Window(), QAccessible::NameChanged) >= 1);
    }

    // The labels of a dialog without memos describe it, each once: they say so by a relation to
    // the window, and a label that names a control is left out.
    void aDialogWithoutMemosIsDescribedByItsFreeLabels() {
        TLabelDialog dialog;
        dialog.Show();
        QCOMPARE(ToldText(dialog), QStringLiteral("Product Free software, see the licence."));
        for (const TLabel* label : {&dialog.Product, &dialog.Terms}) {
            const auto related = Accessible(*label)->relations(QAccessible::Labelled);
            QCOMPARE(related.size(), 1);
            QCOMPARE(related.front().first->object(), dialog.Window());
        }
        QVERIFY(Accessible(dialog.NameLabel)->relations().isEmpty());
        QCOMPARE(ToldText(form_), QStringLiteral("A text with no label beside it."));
        dialog.Close();
    }

    // An announcing label is a status bar holding a notification, which holds the caption as a
    // line of static text: the objects a screen reader needs to speak the line with no role word,
    // show it in braille and read the status bar again. Bar and notification have no name, so
    // that the line is read once; the two inner objects stand where the label stands.
    void anAnnouncingLabelIsAStatusBarWithANotificationOfItsCaption() {
        QAccessibleInterface* bar = Accessible(form_.AnswerLabel);
        QCOMPARE(bar->role(), QAccessible::StatusBar);
        QCOMPARE(bar->childCount(), 1);
        QAccessibleInterface* notification = bar->child(0);
        QVERIFY(notification != nullptr);
        QCOMPARE(notification->role(), QAccessible::Notification);
        QCOMPARE(notification->parent(), bar);
        QCOMPARE(bar->indexOfChild(notification), 0);
        QCOMPARE(notification->childCount(), 1);
        QAccessibleInterface* line = notification->child(0);
        QVERIFY(line != nullptr);
        QCOMPARE(line->role(), QAccessible::StaticText);
        QCOMPARE(line->parent(), notification);
        QCOMPARE(line->childCount(), 0);
        QCOMPARE(Accessible(form_.PlainPairLabel)->role(), QAccessible::StaticText);

        form_.AnswerLabel.SetCaption("Tuesday");
        for (QAccessibleInterface* part : {bar, notification}) {
            QCOMPARE(part->text(QAccessible::Name), QString());
        }
        QCOMPARE(line->text(QAccessible::Name), QStringLiteral("Tuesday"));
        for (QAccessibleInterface* part : {notification, line}) {
            QVERIFY(part->isValid());
            QCOMPARE(part->rect(), bar->rect());
            QCOMPARE(part->window(), bar->window());
            QCOMPARE(part->state().invisible, bar->state().invisible);
            QVERIFY(!part->state().focusable);
        }
        QVERIFY(!bar->state().invisible);
        const QPoint inside = bar->rect().center();
        QCOMPARE(bar->childAt(inside.x(), inside.y()), notification);
        QCOMPARE(notification->childAt(inside.x(), inside.y()), line);
        form_.AnswerLabel.SetCaption("");
    }

    // The line inside an announcing label offers its caption as text, which a screen reader reads
    // when asked for the status bar: by characters, words or whole, and every walk through it ends.
    void theLineInsideAnAnnouncingLabelIsItsCaptionAsText_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("boundary");
        QTest::addColumn<QString>("at");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("first character") << 0 << int(QAccessible::CharBoundary) << "W" << 0 << 1;
        QTest::newRow("first word") << 0 << int(QAccessible::WordBoundary) << "War" << 0 << 3;
        QTest::newRow("inside a word") << 18 << int(QAccessible::WordBoundary) << "Wednesday" << 17 << 26;
        QTest::newRow("the whole line") << 5 << int(QAccessible::LineBoundary) << "War/ist/wird ein Wednesday."
                                        << 0 << 27;
        QTest::newRow("at the end: nothing") << 27 << int(QAccessible::WordBoundary) << "" << 27 << 27;
        QTest::newRow("past the end: nothing") << 40 << int(QAccessible::CharBoundary) << "" << 27 << 27;
        QTest::newRow("before the start: nothing") << -1 << int(QAccessible::LineBoundary) << "" << 27 << 27;
    }
    void theLineInsideAnAnnouncingLabelIsItsCaptionAsText() {
        QFETCH(int, offset);
        QFETCH(int, boundary);
        QFETCH(QString, at);
        QFETCH(int, start);
        QFETCH(int, end);
        form_.AnswerLabel.SetCaption("War/ist/wird ein Wednesday.");
        auto clear = qScopeGuard([this] { form_.AnswerLabel.SetCaption(""); });
        QAccessibleTextInterface* text = Accessible(form_.AnswerLabel)->child(0)->child(0)->textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(text->characterCount(), 27);
        QCOMPARE(text->text(0, -1), QStringLiteral("War/ist/wird ein Wednesday."));
        int from = -2;
        int to = -2;
        const auto type = static_cast<QAccessible::TextBoundaryType>(boundary);
        QCOMPARE(text->textAtOffset(offset, type, &from, &to), at);
        QCOMPARE(from, start);
        QCOMPARE(to, end);

        // Walking forward and back piece by piece reaches each end.
        for (const auto walk : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::LineBoundary}) {
            int steps = 0;
            for (int next = 0; next < 27 && steps < 100; ++steps) {
                text->textAtOffset(next, walk, &from, &to);
                QVERIFY(to > next);
                next = to;
            }
            QVERIFY(steps < 100);
            QVERIFY(text->textAfterOffset(26, walk, &from, &to).isEmpty());
            QVERIFY(text->textBeforeOffset(0, walk, &from, &to).isEmpty());
        }
        QCOMPARE(text->textAfterOffset(0, QAccessible::WordBoundary, &from, &to), QStringLiteral("/"));
        QCOMPARE(text->textBeforeOffset(17, QAccessible::WordBoundary, &from, &to), QStringLiteral(" "));
    }

    // The objects inside an announcing label end with it, also where a reader still holds them.
    void theObjectsInsideAnAnnouncingLabelEndWithIt() {
        auto probe = std::make_unique<TProbeForm>();
        QAccessibleInterface* notification = Accessible(probe->AnswerLabel)->child(0);
        const QAccessible::Id notificationId = QAccessible::uniqueId(notification);
        const QAccessible::Id lineId = QAccessible::uniqueId(notification->child(0));
        QVERIFY(QAccessible::accessibleInterface(lineId) != nullptr);
        probe.reset();
        QCOMPARE(QAccessible::accessibleInterface(notificationId), nullptr);
        QCOMPARE(QAccessible::accessibleInterface(lineId), nullptr);
    }

    // An announcing label is reported shown once for each Announce, the same caption again
    // included, and never for a caption change alone.
    void anAnnouncingLabelIsReportedShownAtEachAnnounce() {
        EventLog::Events().clear();
        form_.AnswerLabel.SetCaption("Tuesday");
        QCOMPARE(EventLog::Count(form_.AnswerLabel.Handle(), detail::AnnouncingEvent), 0);
        form_.AnswerLabel.Announce();
        QCOMPARE(EventLog::Count(form_.AnswerLabel.Handle(), detail::AnnouncingEvent), 1);
        form_.AnswerLabel.SetCaption("Tuesday");
        form_.AnswerLabel.Announce();
        QCOMPARE(EventLog::Count(form_.AnswerLabel.Handle(), detail::AnnouncingEvent), 2);
    }

    void windowsAreAFrameOrADialogNamedByTheirCaption() {
        QAccessibleInterface* main = QAccessible::queryAccessibleInterface(form_.Window());
        QCOMPARE(main->role(), QAccessible::Window);
        QCOMPARE(main->text(QAccessible::Name), QStringLiteral("Probe"));
        TForm dialog(DialogProps);
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(dialog.Window());
        QCOMPARE(box->role(), QAccessible::Dialog);
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("A dialog"));
    }

private:
    TProbeForm form_;
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // What a screen reader would be told; offscreen, none listens.
    platform::SetAccessibleEventListener(&EventLog::Record);
    AccessibilityTest tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "platform_accessibility_test.moc"
