// What assistive technology reads of a form, through Qt's accessibility interfaces on real
// widgets: a label's caption as the name of its FocusControl (with no keyboard effect and no
// change to how the label looks), memos named by the form's caption, and the windows' roles.
#include "platform/qt/forms.h"
#include "platform/qt/qt_access.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QTest>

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
    static constexpr TMemoProps LabelledMemo{.Left = 100, .Top = 100, .Width = 100, .Height = 40, .TabOrder = 2};
    static constexpr TMemoProps FreeMemo{.Left = 100, .Top = 150, .Width = 100, .Height = 40, .TabOrder = 3,
                                         .Lines = "A text with no label beside it.\n", .ReadOnly = true};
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
};

constexpr TFormProps DialogProps{.Caption = "A dialog", .ClientWidth = 200, .ClientHeight = 100,
                                 .BorderStyle = TFormBorderStyle::bsDialog};

QAccessibleInterface* Accessible(const TControl& control) {
    return QAccessible::queryAccessibleInterface(control.Handle());
}

QString NameOf(const TControl& control) {
    return Accessible(control)->text(QAccessible::Name);
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Runs first: the names come with the first showing, once every control of the form exists.
    void labels_name_their_controls_from_the_first_showing() {
        QCOMPARE(NameOf(form_.YearEdit), QString());
        QCOMPARE(form_.YearLabel.FocusControl(), nullptr);
        form_.Show();
        QVERIFY(QTest::qWaitForWindowActive(form_.Window()));
        QCOMPARE(form_.YearLabel.FocusControl(), &form_.YearEdit);
        QCOMPARE(NameOf(form_.YearEdit), QStringLiteral("Year:"));
        QCOMPARE(NameOf(form_.PairList), QStringLiteral("Tom & Jerry"));
        QCOMPARE(NameOf(form_.LabelledMemo), QStringLiteral("&Memo"));
    }

    void a_label_shows_its_text_as_its_name() {
        QCOMPARE(Accessible(form_.PlainPairLabel)->role(), QAccessible::StaticText);
        QCOMPARE(NameOf(form_.PlainPairLabel), QStringLiteral("Tom & Jerry"));
    }

    void the_name_follows_the_caption() {
        form_.YearLabel.SetCaption("Another year:");
        QCOMPARE(NameOf(form_.YearEdit), QStringLiteral("Another year:"));
        QCOMPARE(NameOf(form_.YearLabel), QStringLiteral("Another year:"));
        form_.YearLabel.SetCaption("Year:");
    }

    // A naming label draws "&" literally, exactly as a label that names nothing.
    void a_naming_label_looks_as_before() {
        const QImage naming = form_.PairLabel.Handle()->grab().toImage();
        const QImage plain = form_.PlainPairLabel.Handle()->grab().toImage();
        QCOMPARE(naming.size(), plain.size());
        QVERIFY(naming == plain);
    }

    // "&Memo" names the memo but is no keyboard shortcut to it.
    void a_naming_label_takes_no_shortcut() {
        form_.PairList.SetFocus();
        QTRY_VERIFY(form_.PairList.Focused());
        QTest::keyClick(form_.Window(), Qt::Key_M, Qt::AltModifier);
        QTest::qWait(50);
        QVERIFY(form_.PairList.Focused());
        QVERIFY(!form_.LabelledMemo.Focused());
    }

    void a_memo_no_label_names_takes_the_form_caption() {
        QCOMPARE(NameOf(form_.FreeMemo), QStringLiteral("Probe"));
    }

    void windows_are_a_frame_or_a_dialog_named_by_their_caption() {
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
    AccessibilityTest tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "platform_accessibility_test.moc"
