// The controls on real widgets: labels that size themselves, the edit's maximum length, the list's
// selected index, the button kinds with their glyphs and layout, menus opened by mouse, and the
// beep seam.
#include "tests/platform/test_forms.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace testing_support;
using namespace test_forms;

namespace {

// The cast is unchecked: it holds only while a TBitBtn's handle is a QPushButton. The helpers and
// tests that read a button's icon or default state go through here.
QPushButton* ButtonOf(const TBitBtn& button) {
    return static_cast<QPushButton*>(button.Handle());
}

// The first column in [from, to) where some pixel of rows [top, bottom] differs from the pixel of
// the same row in column reference (the button face there, which shades from top to bottom).
// Returns -1 if there is none.
int FirstInkColumn(const QImage& image, int from, int to, int top, int bottom, int reference) {
    // Columns are the outer loop, so the first difference found is the leftmost one, whatever its
    // row. The column to is left out, while the row bottom is included, which lets callers pass
    // QRect::top() and QRect::bottom() as they are.
    for (int x = from; x < to; ++x) {
        for (int y = top; y <= bottom; ++y) {
            if (image.pixel(x, y) != image.pixel(reference, y)) {
                return x;
            }
        }
    }
    return -1;
}

// The first column of a glyph's own picture that is not fully transparent.
int GlyphInset(const TBitBtn& button) {
    // Drawn at a device pixel ratio of 1, so a column of this picture is a column of the grabbed
    // button. The pixel tests add the inset to the glyph's left edge to get the column where its
    // ink must begin.
    const QImage glyph = ButtonOf(button)->icon().pixmap(QSize(18, 18), 1.0).toImage();
    for (int x = 0; x < glyph.width(); ++x) {
        for (int y = 0; y < glyph.height(); ++y) {
            if (qAlpha(glyph.pixel(x, y)) > 0) {
                return x;
            }
        }
    }
    return -1;
}

// A pixel counts if its green exceeds both red and blue by more than 40: (100, 150, 90) counts,
// (100, 140, 90) does not. In a grey the three channels are equal, so a greyed picture gives 0.
// The area's right and bottom edges are included, as QRect defines them.
int GreenPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            count += c.green() > c.red() + 40 && c.green() > c.blue() + 40 ? 1 : 0;
        }
    }
    return count;
}

// The '&' only marks the shortcut letter and takes no room on the button, so "&Close" is measured
// as "Close".
int TextWidth(const TBitBtn& button) {
    return QFontMetrics(button.Handle()->font()).horizontalAdvance(QString::fromStdString(button.Caption()).remove('&'));
}

// Kept apart from the count Beeps() returns, so that messageBeepGoesToTheHandler can tell which of
// the two handlers received a beep.
int beepsHere = 0;
void CountHere(unsigned) {
    ++beepsHere;
}

// How the list test brings the focus to the list before it presses Down.
enum class FocusBy { Tab, SetFocus, ClearedWhileFocused };

// The ways a user pastes into a field.
enum class PasteBy { ControlV, ShiftInsert, ContextMenu };

// Pastes the clipboard into the focused edit as the user does it.
void PasteInto(QLineEdit* edit, PasteBy by) {
    switch (by) {
    case PasteBy::ControlV:
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        return;
    case PasteBy::ShiftInsert:
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        return;
    case PasteBy::ContextMenu: {
        const QPoint at = edit->rect().center();
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, edit->mapToGlobal(at));
        QApplication::sendEvent(edit, &menuKey);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        const QList<QAction*> actions = menu->actions();
        const QString key = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        const auto paste = std::find_if(actions.begin(), actions.end(), [&key](const QAction* action) {
            return action->objectName() == QLatin1String("edit-paste") || action->text().endsWith(key);
        });
        QVERIFY(paste != actions.end());
        (*paste)->trigger();
        menu->close();
        return;
    }
    }
}

} // namespace

Q_DECLARE_METATYPE(FocusBy)
Q_DECLARE_METATYPE(PasteBy)
Q_DECLARE_METATYPE(TBitBtn TProbeForm::*)

class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row. The beep test
    // compares absolute counts, so beeps left over from an earlier test would make it fail.
    void init() { ResetProbes(); }

    void labelSizesToItsCaptionAndKeepsItsCorner_data() {
        QTest::addColumn<QString>("caption");
        QTest::newRow("result line") << "War/ist/wird ein Wednesday.";
        QTest::newRow("umlauts") << "Über Größe";
        QTest::newRow("one letter") << "x";
    }

    // The caption is set while the form is already on show, so the label has to resize at run
    // time. The expected size comes from the label's own font, not from fixed numbers, while the
    // corner must stay at (8, 100).
    void labelSizesToItsCaptionAndKeepsItsCorner() {
        QFETCH(QString, caption);
        TProbeForm form;
        form.Show();
        form.Label.SetCaption(caption.toStdString());
        const QFontMetrics metrics(form.Label.Handle()->font());
        QCOMPARE(QPoint(form.Label.Left(), form.Label.Top()), QPoint(8, 100));
        QCOMPARE(form.Label.Width(), metrics.horizontalAdvance(caption));
        QCOMPARE(form.Label.Height(), metrics.height());
        QCOMPARE(QString::fromStdString(form.Label.Caption()), caption);
        form.Close();
    }

    // A wrapping label breaks a word too wide for its width after a slash (or a Windows path's
    // backslash), and where no slash allows, after the last character that fits, each part within
    // its width; a line that fits, and words that fit, which the label wraps itself at the blanks,
    // stay whole.
    void wrappingLabelBreaksATooWidePathAfterASlash_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("a path that fits") << "/usr/share/doc/" << QStringList{"/usr/share/doc/"};
        QTest::newRow("a path too wide: after a slash")
            << "In der Datei\n/home/anna/.local/share/doc/tagwender/copyright."
            << QStringList{"In der Datei", "/home/anna/.local/share/doc/", "tagwender/copyright."};
        QTest::newRow("a Windows path too wide: after a backslash")
            << "In der Datei\nC:\\Users\\anna\\AppData\\Local\\Tagwender\\LICENSE.txt."
            << QStringList{"In der Datei", "C:\\Users\\anna\\AppData\\", "Local\\Tagwender\\", "LICENSE.txt."};
        QTest::newRow("words: the label wraps them") << "eins zwei drei vier fünf sechs sieben acht neun"
                                                     << QStringList{"eins zwei drei vier fünf sechs sieben acht neun"};
        QTest::newRow("a path with a blank: its too wide word after a slash")
            << "In der Datei /home/anna maria/.local/share/doc/tagwender/copyright."
            << QStringList{"In der Datei /home/anna maria/.local/share/doc/", "tagwender/copyright."};
    }

    void wrappingLabelBreaksATooWidePathAfterASlash() {
        QFETCH(QString, caption);
        QFETCH(QStringList, lines);
        TFontForm form;
        form.WrapLabel.SetCaption(caption.toStdString());
        const QString shown = QString::fromStdString(form.WrapLabel.Caption());
        QCOMPARE(shown.split(QLatin1Char('\n')), lines);
        const QFontMetrics metrics(form.WrapLabel.Handle()->font());
        for (const QString& line : lines) {
            if (!line.contains(QLatin1Char(' '))) {
                QVERIFY2(metrics.horizontalAdvance(line) <= form.WrapLabel.Width(), qPrintable(line));
            }
        }
    }

    // A word too wide for a line where no slash allows a break is broken after the last character
    // that still fits (where that is depends on the font's rendering): every character stays, in
    // order, each line within the width, and each line broken so takes as much as fits.
    void wrappingLabelBreaksAWordAfterTheLastCharacterThatFits_data() {
        QTest::addColumn<QString>("caption");
        QTest::newRow("a word without a slash") << "Donaudampfschifffahrtsgesellschaft";
        QTest::newRow("a part of a path wider than a line") << "/usr/" + QString(60, QLatin1Char('x')) + "/LICENSE.";
        QTest::newRow("umlauts") << QString(40, QChar(0x00DC));
    }

    void wrappingLabelBreaksAWordAfterTheLastCharacterThatFits() {
        QFETCH(QString, caption);
        TFontForm form;
        form.WrapLabel.SetCaption(caption.toStdString());
        const QStringList lines = QString::fromStdString(form.WrapLabel.Caption()).split(QLatin1Char('\n'));
        QVERIFY(lines.size() > 1);
        QCOMPARE(lines.join(QString()), caption);
        const int width = form.WrapLabel.Width();
        const QFontMetrics metrics(form.WrapLabel.Handle()->font());
        const QRect room(0, 0, width, 1 << 20);
        const int oneLine = metrics.boundingRect(room, Qt::TextWordWrap, QStringLiteral("x")).height();
        const auto fits = [&](const QString& part) {
            const QRect laid = metrics.boundingRect(room, Qt::TextWordWrap, part);
            return laid.height() <= oneLine && laid.width() <= width;
        };
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QVERIFY2(fits(lines[i]), qPrintable(lines[i]));
            const bool afterASlash = lines[i].endsWith(QLatin1Char('/'));
            if (i + 1 < lines.size() && !afterASlash) {
                QVERIFY2(!fits(lines[i] + lines[i + 1].front()), qPrintable(lines[i]));
            }
        }
    }

    // Each line a path is broken into stays one line as the label itself lays it out, which counts
    // the overhang of a line's last glyph beyond its advance too: a sweep of paths whose first part
    // ends at every width around the label's.
    void wrappingLabelShowsEachPartOfAPathOnOneLine() {
        TFontForm form;
        auto* label = static_cast<QLabel*>(form.WrapLabel.Handle());
        const QFontMetrics metrics(label->font());
        // The height of one line under the same word-wrap layout, the unit in which the label's
        // height is judged below.
        const int lineHeight = metrics.boundingRect(QRect(0, 0, label->width(), 1000), Qt::TextWordWrap,
                                                    QStringLiteral("x")).height();
        // The sweep lays out 6 endings times 31 lengths, 186 captions. Adding one narrow "i" at a
        // time moves the end of the first part in small steps, so some captions land just at the
        // label's edge, where an overhang decides whether the line still fits.
        for (const QChar last : QStringLiteral("fjrty/")) {
            for (int letters = 10; letters <= 40; ++letters) {
                const QString path = QStringLiteral("/") + QString(letters, QLatin1Char('i')) + last +
                                     QStringLiteral("/doc/tagwender/copyright.");
                form.WrapLabel.SetCaption(path.toStdString());
                const auto lines = QString::fromStdString(form.WrapLabel.Caption()).count(QLatin1Char('\n')) + 1;
                // With one newline in the caption, lines is 2 and the label may be two line
                // heights tall. If QLabel had to wrap one of the parts itself, it would need a
                // third, and the comparison fails.
                QVERIFY2(label->heightForWidth(label->width()) <= lineHeight * lines,
                         qPrintable(label->text()));
            }
        }
    }

    void editTakesAtMostItsMaximumLength_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::newRow("fifth typed character refused") << "" << "19015" << "" << "1901";
        QTest::newRow("letters count as well") << "" << "abcde" << "" << "abcd";
        QTest::newRow("paste truncated") << "" << "" << "123456" << "1234";
        // The two typed characters leave room for two of the maximum of four, so only "34" of the
        // pasted text gets in.
        QTest::newRow("paste truncated to the room left") << "" << "12" << "3456789" << "1234";
        QTest::newRow("paste into a full field changes nothing") << "" << "1901" << "5" << "1901";
    }

    void editTakesAtMostItsMaximumLength() {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        TProbeForm form;
        // The form has to be active and the edit focused before the keys are sent. SetText comes
        // before the typing, so that the typed characters add to the starting text and are not
        // replaced by it.
        ShowActive(form);
        QCOMPARE(form.Edit.MaxLength(), 4);
        form.Edit.SetText(before.toStdString());
        form.Edit.SetFocus();
        QTest::keyClicks(form.Edit.Handle(), typed);
        // A row with nothing to paste must not press Ctrl+V, which would insert whatever the
        // clipboard still holds from an earlier row.
        if (!pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(form.Edit.Handle(), Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(QString::fromStdString(form.Edit.Text()), after);
        form.Close();
    }

    // A paste keeps only what the field can show: control characters are dropped first, and what
    // is left is cut to the room the maximum length leaves. A paste of nothing else leaves a
    // field that takes typing as before. The same by every way of pasting.
    void editDropsControlCharactersFromAPaste_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        const QChar nul(0);
        QTest::newRow("NUL only") << "" << QString(6, nul) << "";
        QTest::newRow("NUL between the digits") << "" << QStringLiteral("1\u00009\u00009\u00009") << "1999";
        QTest::newRow("NUL before the digits") << "" << QString(nul) + "2000" << "2000";
        QTest::newRow("line feed inside") << "" << "19\n99" << "1999";
        QTest::newRow("line end after") << "" << "1999\r\n" << "1999";
        QTest::newRow("carriage return before") << "" << "\r1901" << "1901";
        QTest::newRow("tab before") << "" << "\t1950" << "1950";
        QTest::newRow("DEL inside") << "" << "20\x7f""01" << "2001";
        QTest::newRow("C1 next line inside") << "" << QStringLiteral("19\u008550") << "1950";
        QTest::newRow("mixed, into the room left") << "19" << QStringLiteral("\t\r\n\u0000\u007f0\u00001\n") << "1901";
        QTest::newRow("blanks and letters stay") << "" << " 1a\t" << " 1a";
        QTest::newRow("line breaks only into a full field") << "1901" << "\r\n\n" << "1901";
    }

    void editDropsControlCharactersFromAPaste() {
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        for (const PasteBy by : {PasteBy::ControlV, PasteBy::ShiftInsert, PasteBy::ContextMenu}) {
            TProbeForm form;
            ShowActive(form);
            auto* edit = static_cast<QLineEdit*>(form.Edit.Handle());
            form.Edit.SetFocus();
            QTest::keyClicks(edit, before);
            QGuiApplication::clipboard()->setText(pasted);
            PasteInto(edit, by);
            QCOMPARE(QString::fromStdString(form.Edit.Text()), after);
            QCOMPARE(edit->cursorPosition(), after.size());
            QTest::keyClicks(edit, QStringLiteral("5"));
            QCOMPARE(QString::fromStdString(form.Edit.Text()), (after + QLatin1Char('5')).left(4));
            form.Close();
        }
    }

    // On a window system with a selection (X11) the middle button pastes it where it is pressed,
    // without its control characters too. Its own CTest entry runs this on X; the offscreen
    // platform has no selection.
    void editMiddleButtonPastesTheSelectionWithoutControlCharacters() {
        if (!QGuiApplication::clipboard()->supportsSelection()) {
            QSKIP("this window system has no selection");
        }
        TProbeForm form;
        ShowActive(form);
        auto* edit = static_cast<QLineEdit*>(form.Edit.Handle());
        form.Edit.SetFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("19\u0000\r\n01"), QClipboard::Selection);
        QTest::mouseClick(edit, Qt::MiddleButton, {}, edit->rect().center());
        QCOMPARE(QString::fromStdString(form.Edit.Text()), QStringLiteral("1901"));
        form.Close();
    }

    // Text that reaches the field by other ways than a paste loses its control characters too:
    // dropped on it, written by assistive technology, set by the program.
    void editTextNeverHoldsControlCharacters() {
        TProbeForm form;
        ShowActive(form);
        auto* edit = static_cast<QLineEdit*>(form.Edit.Handle());
        form.Edit.SetFocus();

        QMimeData dragged;
        dragged.setText(QStringLiteral("\t1\n9"));
        QDragEnterEvent enter(edit->rect().center(), Qt::CopyAction, &dragged, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(QPointF(edit->rect().center()), Qt::CopyAction, &dragged, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &drop);
        QCOMPARE(QString::fromStdString(form.Edit.Text()), QStringLiteral("19"));

        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
        QVERIFY(accessible != nullptr && accessible->editableTextInterface() != nullptr);
        accessible->editableTextInterface()->insertText(2, QStringLiteral("\u00000\r"));
        QCOMPARE(QString::fromStdString(form.Edit.Text()), QStringLiteral("190"));

        form.Edit.SetText("\x1b" "20\x7f");
        QCOMPARE(QString::fromStdString(form.Edit.Text()), QStringLiteral("20"));
        form.Close();
    }

    // Taking the focus makes the first item current, not selected, and the first Down selects
    // that current item, as in Windows' list box; clearing the selection leaves the item that was
    // chosen current, so the first Down then selects it again.
    void listHasNoSelectionUntilTheFirstDown_data() {
        QTest::addColumn<FocusBy>("focusBy");
        QTest::addColumn<int>("firstDown");
        QTest::newRow("focus by Tab") << FocusBy::Tab << 0;
        QTest::newRow("focus by SetFocus") << FocusBy::SetFocus << 0;
        QTest::newRow("selection cleared while focused") << FocusBy::ClearedWhileFocused << 1;
    }

    void listHasNoSelectionUntilTheFirstDown() {
        QFETCH(FocusBy, focusBy);
        QFETCH(int, firstDown);
        TProbeForm form;
        QCOMPARE(form.List.ItemIndex(), -1);
        ShowActive(form);
        QCOMPARE(form.List.ItemIndex(), -1);
        switch (focusBy) {
        case FocusBy::Tab:
            form.HelpBtn.SetFocus();
            Press(form, Qt::Key_Tab);
            break;
        case FocusBy::SetFocus:
            form.OKBtn.SetFocus();
            form.List.SetFocus();
            break;
        case FocusBy::ClearedWhileFocused:
            form.List.SetFocus();
            form.List.SetItemIndex(1);
            QCOMPARE(form.List.ItemIndex(), 1);
            form.List.SetItemIndex(-1);
            break;
        }
        QCOMPARE(QApplication::focusWidget(), form.List.Handle());
        QCOMPARE(form.List.ItemIndex(), -1);
        Press(form, Qt::Key_Down);
        QCOMPARE(form.List.ItemIndex(), firstDown);
        Press(form, Qt::Key_Down);
        QCOMPARE(form.List.ItemIndex(), firstDown + 1);
        form.Close();
    }

    // The form is never shown here: the index can be set and read back without a display. With
    // three items, 0 to 2 select an item and -1 clears the selection.
    void listItemIndexIsSettable() {
        TProbeForm form;
        QCOMPARE(form.List.Count(), 3);
        QCOMPARE(form.List.Item(2), std::string("drei"));
        form.List.SetItemIndex(1);
        QCOMPARE(form.List.ItemIndex(), 1);
        form.List.SetItemIndex(-1);
        QCOMPARE(form.List.ItemIndex(), -1);
        form.List.SetItemIndex(3); // past the end: nothing selected
        QCOMPARE(form.List.ItemIndex(), -1);
    }

    void buttonKindsGiveCaptionGlyphAndDefault() {
        TProbeForm form;
        QCOMPARE(form.OKBtn.Caption(), std::string("OK"));
        QCOMPARE(form.CloseBtn.Caption(), std::string("&Close"));
        QCOMPARE(form.HelpBtn.Caption(), std::string("&Help"));
        // The default button is checked on both sides, in the form's own record and in the
        // widgets' state, since the two could drift apart.
        QCOMPARE(form.DefaultButton(), &form.OKBtn);
        QVERIFY(ButtonOf(form.OKBtn)->isDefault());
        QVERIFY(!ButtonOf(form.CloseBtn)->isDefault());
        QVERIFY(!ButtonOf(form.HelpBtn)->isDefault());
        for (const TBitBtn* button : {&form.OKBtn, &form.CloseBtn, &form.HelpBtn}) {
            QVERIFY(!ButtonOf(*button)->icon().isNull());
        }
    }

    void closeButtonClosesWithoutItsClickEvent_data() {
        QTest::addColumn<bool>("modal");
        QTest::newRow("modeless") << false;
        QTest::newRow("modal") << true;
    }

    void closeButtonClosesWithoutItsClickEvent() {
        QFETCH(bool, modal);
        TProbeForm form;
        if (modal) {
            // The click has to be arranged before ShowModal, which does not return until the
            // form's modal display has ended. Closing this way sets no modal result, hence mrNone.
            WhenModal([&](QWidget*) { QTest::mouseClick(form.CloseBtn.Handle(), Qt::LeftButton); });
            QCOMPARE(form.ShowModal(), mrNone);
        } else {
            ShowActive(form);
            QTest::mouseClick(form.CloseBtn.Handle(), Qt::LeftButton);
        }
        QVERIFY(!form.Visible());
        QCOMPARE(form.closeClicks, 0);
        QCOMPARE(form.okClicks, 0);
    }

    void helpAndOKButtonsRunTheirClickEvents() {
        TProbeForm form;
        ShowActive(form);
        QTest::mouseClick(form.HelpBtn.Handle(), Qt::LeftButton);
        QCOMPARE(form.helpClicks, 1);
        QTest::mouseClick(form.OKBtn.Handle(), Qt::LeftButton);
        QCOMPARE(form.okClicks, 1);
        QVERIFY(form.Visible()); // shown modeless, OK does not close it
        form.Close();
    }

    void glyphTwoPixelsFromTheLeftEdge() {
        // OKBtn: Margin 2, Spacing -1; the caption centred in the room right of the glyph.
        TProbeForm form;
        form.Show();
        QWidget* widget = form.OKBtn.Handle();
        const auto layout = ButtonLayoutOf(form.OKBtn);
        // The button is 77 by 27 pixels and the glyph 18 by 18, so the glyph's top is 9 / 2 = 4 in
        // whole numbers. The caption has the 57 columns right of column 20: a text 17 wide would
        // start at 20 + 40 / 2 = 40.
        QCOMPARE(layout.glyph, QRect(2, (27 - 18) / 2, 18, 18));
        const int room = 77 - (2 + 18);
        QCOMPARE(layout.caption.left(), 20 + (room - TextWidth(form.OKBtn)) / 2);

        const QImage image = widget->grab().toImage();
        // With the glyph at the left edge, the plain face is sampled near the right edge, beyond
        // the caption. The search starts at column 2, past the button's outer edge, and stops
        // short of the reference column.
        const int reference = widget->width() - 4;
        const int glyphInk = FirstInkColumn(image, 2, widget->width() - 4, layout.glyph.top(), layout.glyph.bottom(),
                                            reference);
        QCOMPARE(glyphInk, 2 + GlyphInset(form.OKBtn));
        form.Close();
    }

    void glyphAndCaptionCentredFourPixelsApart() {
        // CloseBtn: Margin -1, Spacing 4.
        TProbeForm form;
        form.Show();
        QWidget* widget = form.CloseBtn.Handle();
        const auto layout = ButtonLayoutOf(form.CloseBtn);
        const int textWidth = TextWidth(form.CloseBtn);
        // Glyph, gap and text are centred as one block in the 89 pixel wide button. For a text 35
        // wide the block is 57, so the glyph starts at 32 / 2 = 16 and the caption at 16 + 18 + 4
        // = 38.
        const int left = (89 - (18 + 4 + textWidth)) / 2;
        QCOMPARE(layout.glyph.left(), left);
        QCOMPARE(layout.caption.left(), left + 18 + 4);
        QCOMPARE(layout.caption.width(), textWidth);

        const QImage image = widget->grab().toImage();
        // This button's glyph stands further in, so the plain face is sampled left of it, and the
        // search begins in the next column.
        const int reference = 3;
        const int glyphInk =
            FirstInkColumn(image, 4, widget->width() - 2, layout.glyph.top(), layout.glyph.bottom(), reference);
        QCOMPARE(glyphInk, left + GlyphInset(form.CloseBtn));
        // Nothing is drawn in the 4 pixels between glyph and caption beyond the glyph's own picture.
        const int textInk = FirstInkColumn(image, layout.glyph.right() + 1, widget->width() - 2, 2,
                                           widget->height() - 3, reference);
        // The search began right behind the glyph's rectangle, so ink in the gap would give a
        // column left of the caption and fail. The two columns of slack allow for the blank space
        // a letter may have before its first stroke.
        QVERIFY2(textInk >= layout.caption.left() && textInk <= layout.caption.left() + 2,
                 qPrintable(QStringLiteral("caption ink at %1, caption at %2").arg(textInk).arg(layout.caption.left())));
        form.Close();
    }

    void disabledButtonDrawsAGreyedGlyph() {
        TProbeForm form;
        form.Show();
        QWidget* widget = form.OKBtn.Handle();
        // The rectangle is taken once, before the button is disabled, so both pictures are
        // compared over the same area.
        const QRect glyph = ButtonLayoutOf(form.OKBtn).glyph;
        const QImage enabled = widget->grab().toImage();
        form.OKBtn.SetEnabled(false);
        const QImage disabled = widget->grab().toImage();
        // Without this check the 0 below would prove nothing: it shows that the enabled glyph does
        // have green to lose.
        QVERIFY(GreenPixels(enabled, glyph) > 10);
        QCOMPARE(GreenPixels(disabled, glyph), 0);
        QVERIFY(enabled.copy(glyph) != disabled.copy(glyph));
        form.Close();
    }

    void glyphsHaveADrawingForEachScale_data() {
        QTest::addColumn<TBitBtn TProbeForm::*>("button");
        QTest::addColumn<QString>("glyph");
        QTest::newRow("OK") << &TProbeForm::OKBtn << "ok";
        QTest::newRow("Close") << &TProbeForm::CloseBtn << "close";
        QTest::newRow("Help") << &TProbeForm::HelpBtn << "help";
    }

    void glyphsHaveADrawingForEachScale() {
        using ButtonOnForm = TBitBtn TProbeForm::*;
        QFETCH(ButtonOnForm, button);
        QFETCH(QString, glyph);
        TProbeForm form;
        const QIcon icon = ButtonOf(form.*button)->icon();
        const QList<QSize> sizes = icon.availableSizes();
        QVERIFY(sizes.contains(QSize(18, 18)));
        QVERIFY(sizes.contains(QSize(36, 36)));
        // Each drawing exactly as the toolkit decodes its PNG file, the one for scale 2 itself, not
        // the small one enlarged.
        for (const qreal scale : {1.0, 2.0}) {
            // The size asked for is in logical pixels and the scale is the device pixel ratio, so
            // scale 2 must yield a pixmap of 36 by 36 real pixels.
            const QPixmap pixmap = icon.pixmap(QSize(18, 18), scale);
            QCOMPARE(pixmap.size(), QSize(18, 18) * scale);
            const QString file = QStringLiteral(TAGWENDER_SOURCE_DIR "/platform/qt/glyphs/%1%2.png")
                                     .arg(glyph, scale > 1.0 ? QStringLiteral("@2x") : QString());
            const QImage drawn = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QVERIFY2(!drawn.isNull(), qPrintable(file));
            QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
        }
    }

    void menuEntryWithSubEntriesFiresWhenItsDropDownOpens_data() {
        QTest::addColumn<bool>("file");
        QTest::newRow("File by mouse") << true;
        QTest::newRow("Help by mouse") << false;
    }

    void menuEntryWithSubEntriesFiresWhenItsDropDownOpens() {
        QFETCH(bool, file);
        TMenuForm form;
        ShowActive(form);
        QMenuBar* bar = MenuBarOf(form);
        TMenuItem& item = file ? form.FileItem : form.HelpItem;
        // The press goes to the window and not to the menu bar, so Qt itself must find the widget
        // under the pointer, as with real input. The entry's centre is therefore converted from
        // the bar's coordinates to the window's.
        const QPoint point = bar->mapTo(form.Window(), bar->actionGeometry(ActionOf(item)).center());
        // Input reaches a window only through the event loop, after what is already posted.
        QCoreApplication::processEvents();
        // The drop-down opens on the press, and its entry's click event fires then.
        QTest::mousePress(form.Window()->windowHandle(), Qt::LeftButton, {}, point);
        QVERIFY(MenuOf(item)->isVisible());
        QCOMPARE(form.fileOpens, file ? 1 : 0);
        QCOMPARE(form.helpOpens, file ? 0 : 1);
        QTest::mouseRelease(form.Window()->windowHandle(), Qt::LeftButton, {}, point);
        // The release at the same spot must not fire the entry a second time, nor fire the other
        // one.
        QCOMPARE(form.fileOpens + form.helpOpens, 1);
        // An open popup takes the application's mouse and key input, so it is put away before the
        // form closes and the next row starts.
        MenuOf(item)->hide();
        form.Close();
    }

    void entryInADropDownFiresWhenChosen() {
        TMenuForm form;
        ShowActive(form);
        QMenu* menu = MenuOf(form.HelpItem);
        menu->popup(form.Window()->mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        ClickMenuEntry(menu, ActionOf(form.HelpTopic));
        QCOMPARE(form.topicChoices, 1);
        QCOMPARE(form.helpOpens, 1);
        form.Close();
    }

    void messageBeepGoesToTheHandler() {
        MessageBeep(0);
        QCOMPARE(Beeps(), 1);
        // SetBeepHandler returns the handler it replaces, which is kept so that it can be put back
        // at the end. From here a beep must raise beepsHere alone, and Beeps() stays at 1.
        const TBeepHandler previous = SetBeepHandler(&CountHere);
        QVERIFY(previous != nullptr);
        MessageBeep(0);
        QCOMPARE(beepsHere, 1);
        QCOMPARE(Beeps(), 1);
        // No handler: the toolkit's bell, which the offscreen platform does not ring.
        QVERIFY(SetBeepHandler(nullptr) == &CountHere);
        MessageBeep(0);
        QCOMPARE(beepsHere, 1);
        QCOMPARE(Beeps(), 1);
        // The first handler goes back in for whatever runs later, and one more beep, taking
        // Beeps() from 1 to 2, shows that it is at work again.
        SetBeepHandler(previous);
        MessageBeep(0);
        QCOMPARE(Beeps(), 2);
    }
};

// The test object is built before any application object has been made here, and widgets need one.
// Forms therefore belong inside the test functions, not among the class's members.
int main(int argc, char** argv) {
    ControlsTest tests;
    return RunWithProbeForms(argc, argv, tests);
}

#include "platform_controls_test.moc"
