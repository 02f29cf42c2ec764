// A field's accessible interface, the layer's own, against the toolkit's line edit on real widgets:
// it reads as the toolkit's wherever the toolkit gives an answer, and answers where the toolkit
// loops for ever (the word or sentence at the text's end) or tells a run of attributes shorter
// than the text (which a screen reader then speaks short).
#include "tests/platform/test_forms.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

#include <typeinfo>

using namespace testing_support;
using namespace test_forms;

namespace {

struct Piece {
    QString text;
    int start = -1;
    int end = -1;
    bool operator==(const Piece&) const = default;
};

enum class Where { Before, At, After };

Piece Ask(QAccessibleTextInterface* text, Where where, int offset, QAccessible::TextBoundaryType type) {
    Piece piece;
    switch (where) {
    case Where::Before: piece.text = text->textBeforeOffset(offset, type, &piece.start, &piece.end); break;
    case Where::At: piece.text = text->textAtOffset(offset, type, &piece.start, &piece.end); break;
    case Where::After: piece.text = text->textAfterOffset(offset, type, &piece.start, &piece.end); break;
    }
    return piece;
}

QString Describe(const Piece& piece) {
    return QStringLiteral("%1 at %2-%3").arg(piece.text).arg(piece.start).arg(piece.end);
}

constexpr QAccessible::TextBoundaryType Boundaries[] = {
    QAccessible::CharBoundary, QAccessible::WordBoundary,      QAccessible::SentenceBoundary,
    QAccessible::LineBoundary, QAccessible::ParagraphBoundary, QAccessible::NoBoundary};

bool LoopsInTheToolkit(QAccessible::TextBoundaryType type, Where where, int offset, int length) {
    const bool wordOrSentence = type == QAccessible::WordBoundary || type == QAccessible::SentenceBoundary;
    return wordOrSentence && where == Where::At && length > 0 && (offset == length || offset == -1);
}

} // namespace

class EditAccessibleTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ResetProbes(); }

    void aFieldReadsAsTheToolkitsLineEdit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("a year, caret at the end") << QStringLiteral("1999") << 4;
        QTest::newRow("a year, caret at the start") << QStringLiteral("1999") << 0;
        QTest::newRow("letters") << QStringLiteral("19a1") << 2;
        QTest::newRow("two words") << QStringLiteral("19 9") << 4;
        QTest::newRow("two sentences") << QStringLiteral("1.9.") << 1;
    }

    // Beside a toolkit's line edit of the same size, font and text, the field has the same role,
    // value, states and actions, the same text, caret and selection, and the same characters,
    // lines, words and sentences before, at and after each offset (where the toolkit answers at
    // all: where it finds no item, the field says none by offsets of -1).
    void aFieldReadsAsTheToolkitsLineEdit() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        TProbeForm form;
        form.Show();
        auto* ours = static_cast<QLineEdit*>(form.Edit.Handle());
        QLineEdit toolkits;
        toolkits.setFont(ours->font());
        toolkits.resize(ours->size());
        toolkits.setMaxLength(ours->maxLength());
        toolkits.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toolkits));
        for (QLineEdit* edit : {ours, &toolkits}) {
            edit->setText(text);
            edit->setCursorPosition(caret);
        }
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(ours);
        QAccessibleInterface* b = QAccessible::queryAccessibleInterface(&toolkits);
        QVERIFY(typeid(*a) != typeid(*b)); // the layer's against the toolkit's
        QCOMPARE(a->role(), b->role());
        QCOMPARE(a->text(QAccessible::Value), b->text(QAccessible::Value));
        QCOMPARE(a->text(QAccessible::Description), b->text(QAccessible::Description));
        const QAccessible::State sa = a->state();
        const QAccessible::State sb = b->state();
        QCOMPARE(sa.editable, sb.editable);
        QCOMPARE(sa.readOnly, sb.readOnly);
        QCOMPARE(sa.selectableText, sb.selectableText);
        QCOMPARE(sa.focusable, sb.focusable);
        QCOMPARE(sa.multiLine, sb.multiLine);
        QCOMPARE(a->actionInterface()->actionNames(), b->actionInterface()->actionNames());

        QAccessibleTextInterface* ta = a->textInterface();
        QAccessibleTextInterface* tb = b->textInterface();
        QVERIFY(ta != nullptr && tb != nullptr && a->editableTextInterface() != nullptr);
        const int length = static_cast<int>(text.size());
        QCOMPARE(ta->characterCount(), tb->characterCount());
        QCOMPARE(ta->text(0, length), tb->text(0, length));
        QCOMPARE(ta->cursorPosition(), tb->cursorPosition());
        for (QLineEdit* edit : {ours, &toolkits}) {
            edit->selectAll();
        }
        int sa0 = 0, sa1 = 0, sb0 = 0, sb1 = 0;
        ta->selection(0, &sa0, &sa1);
        tb->selection(0, &sb0, &sb1);
        QCOMPARE(ta->selectionCount(), tb->selectionCount());
        QCOMPARE(std::pair(sa0, sa1), std::pair(sb0, sb1));
        for (QLineEdit* edit : {ours, &toolkits}) {
            edit->setCursorPosition(caret);
        }

        for (const QAccessible::TextBoundaryType type : Boundaries) {
            for (int offset = -1; offset <= length + 1; ++offset) {
                for (const Where where : {Where::Before, Where::At, Where::After}) {
                    if (LoopsInTheToolkit(type, where, offset, length)) {
                        continue;
                    }
                    const Piece mine = Ask(ta, where, offset, type);
                    const Piece theirs = Ask(tb, where, offset, type);
                    const QString what = QStringLiteral("boundary %1, %2 offset %3: %4, the toolkit's %5")
                                             .arg(type)
                                             .arg(where == Where::Before ? "before" : where == Where::At ? "at" : "after")
                                             .arg(offset)
                                             .arg(Describe(mine), Describe(theirs));
                    const bool theirsIsNone = theirs.start < 0 || theirs.end < 0;
                    QVERIFY2(theirsIsNone ? mine == Piece{} : mine == theirs, qPrintable(what));
                }
            }
        }

        // Each character as wide as the toolkit says, where the field itself puts it: its left
        // edge is where a click puts the caret before it, its right edge where a click puts the
        // caret after it. (The toolkit's own rectangles leave out the frame and margins.)
        for (int offset = 0; offset < length; ++offset) {
            const QRect mine = ta->characterRect(offset).translated(-ours->mapToGlobal(QPoint()));
            QCOMPARE(mine.width(), tb->characterRect(offset).width());
            QCOMPARE(ours->cursorPositionAt(QPoint(mine.left() + 1, mine.center().y())), offset);
            QCOMPARE(ours->cursorPositionAt(QPoint(mine.right(), mine.center().y())), offset + 1);
        }
        QVERIFY(ta->characterRect(length).isEmpty());
        form.Close();
    }

    void theFieldAnswersWhereTheToolkitDoesNot_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("a year") << QStringLiteral("1999");
        QTest::newRow("letters") << QStringLiteral("19a1");
        QTest::newRow("two words") << QStringLiteral("19 9");
        QTest::newRow("two sentences") << QStringLiteral("1.9.");
        QTest::newRow("one character") << QStringLiteral("7");
    }

    // At the text's end (its length, or -1), the word and the sentence at it are the last ones,
    // which end there, and none comes after. Every offset of the text lies in one run of
    // attributes, the whole text.
    void theFieldAnswersWhereTheToolkitDoesNot() {
        QFETCH(QString, text);
        TProbeForm form;
        form.Show();
        form.Edit.SetText(text.toStdString());
        QAccessibleTextInterface* field = QAccessible::queryAccessibleInterface(form.Edit.Handle())->textInterface();
        const int length = static_cast<int>(text.size());
        for (const auto type : {QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
            for (const int end : {length, -1}) {
                const Piece last = Ask(field, Where::At, end, type);
                QVERIFY2(last.end == length && last.start >= 0 && last.start < length &&
                             last.text == text.mid(last.start),
                         qPrintable(Describe(last)));
                QCOMPARE(Ask(field, Where::After, end, type), Piece{});
            }
        }
        for (int offset = 0; offset < length; ++offset) {
            int start = -2;
            int end = -2;
            QCOMPARE(field->attributes(offset, &start, &end), QString());
            QCOMPARE(std::pair(start, end), std::pair(0, length));
        }
        form.Close();
    }
};

int main(int argc, char** argv) {
    EditAccessibleTest tests;
    return RunWithProbeForms(argc, argv, tests);
}

#include "platform_edit_accessible_test.moc"
