#include "platform/qt/edit_accessible.h"

#include "platform/qt/modality.h"
#include "platform/qt/widgets/form_window.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace platform::detail {

namespace {

// The places where the items of a kind begin, in order: 0, each boundary inside the text that
// begins or ends an item, and the text's length; only 0 for an empty text. Whether the text's end
// itself ends an item (a word does, a mark after it does not) is told apart.
struct ItemPlaces {
    std::vector<qsizetype> starts{0};
    bool endEndsAnItem = false;
};

// Each step of the search moves on, so it ends within the text's length.
ItemPlaces ItemStarts(const QString& text, QTextBoundaryFinder::BoundaryType type) {
    ItemPlaces places;
    if (text.isEmpty()) {
        return places;
    }
    QTextBoundaryFinder finder(type, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
        const bool endsOrBegins =
            finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
        if (at >= text.size()) {
            places.endEndsAnItem = endsOrBegins;
            break;
        }
        if (endsOrBegins) {
            places.starts.push_back(at);
        }
    }
    places.starts.push_back(text.size());
    return places;
}

// The item of the text that begins at starts[index], with its offsets; none (an empty text and
// offsets of -1) for an index outside the items.
QString Item(const QString& text, const std::vector<qsizetype>& starts, qsizetype index, int* startOffset,
             int* endOffset) {
    if (index < 0 || index + 1 >= static_cast<qsizetype>(starts.size())) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = static_cast<int>(starts[static_cast<std::size_t>(index)]);
    *endOffset = static_cast<int>(starts[static_cast<std::size_t>(index) + 1]);
    return text.mid(*startOffset, *endOffset - *startOffset);
}

// Which item, words and sentences, a text interface asks for: the one before, at or after an offset.
enum class Neighbour { Before, At, After };

// A field on a form, for assistive technology.
class FieldInterface : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit FieldInterface(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    QString text(QAccessible::Text t) const override {
        QString text = t == QAccessible::Value ? Edit()->text() : QString();
        if (text.isEmpty()) {
            text = QAccessibleWidget::text(t);
        }
        if (text.isEmpty() && t == QAccessible::Description) {
            text = Edit()->placeholderText();
        }
        return text;
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value) {
            Edit()->setText(text);
        } else {
            QAccessibleWidget::setText(t, text);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = Edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
        case QAccessible::TextInterface: return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface: return static_cast<QAccessibleEditableTextInterface*>(this);
        default: return QAccessibleWidget::interface_cast(type);
        }
    }
    QStringList actionNames() const override { return OfferedActions(*Edit(), QAccessibleWidget::actionNames()); }
    void doAction(const QString& action) override {
        if (!FocusRefused(*Edit(), action)) {
            QAccessibleWidget::doAction(action);
        }
    }

    // The text, caret and selection.
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
    QString text(int startOffset, int endOffset) const override {
        return startOffset > endOffset ? QString() : Edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0) {
            *startOffset = static_cast<int>(Edit()->selectionStart());
            *endOffset = *startOffset + static_cast<int>(Edit()->selectedText().size());
        }
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            Edit()->deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            Edit()->setSelection(startOffset, endOffset - startOffset);
        }
    }
    // The field's text has no attributes of its own: it is one run, from its start to its end.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        const int length = characterCount();
        if (offset < 0 || offset > length) {
            *startOffset = *endOffset = -1;
        } else {
            *startOffset = 0;
            *endOffset = length;
        }
        return {};
    }
    // A character's place on the screen: its advance from the caret's, which the field reports
    // wherever it has scrolled its text to; empty for an offset outside the text.
    QRect characterRect(int offset) const override {
        const QString text = Edit()->text();
        if (offset < 0 || offset >= text.size()) {
            return {};
        }
        const QFontMetrics metrics(Edit()->font());
        const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int caretX = caret.left() + caret.width() / 2;
        const int x = caretX + metrics.horizontalAdvance(text.left(offset)) -
                      metrics.horizontalAdvance(text.left(Edit()->cursorPosition()));
        const QRect local(x, caret.top(), metrics.horizontalAdvance(text.mid(offset, 1)), metrics.height());
        return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override { return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point)); }
    void scrollToSubstring(int startIndex, int endIndex) override {
        Edit()->setCursorPosition(endIndex);
        Edit()->setCursorPosition(startIndex);
    }

    // The item of a kind before, at or after an offset. Characters, lines and the whole text are
    // the toolkit's answers; words and sentences are found here. -2 stands for the caret, -1 for
    // the text's end.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override {
        return Find(Neighbour::Before, offset, type, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        return Find(Neighbour::At, offset, type, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override {
        return Find(Neighbour::After, offset, type, startOffset, endOffset);
    }

    // Editing, as a reader may ask it; on a window a modal window blocks the field takes the
    // change back (RefuseTextChangesWhileBlocked).
    void deleteText(int startOffset, int endOffset) override {
        Edit()->setText(Edit()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override { Edit()->setText(Edit()->text().insert(offset, text)); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        Edit()->setText(Edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }

    // The word or sentence before, at or after offset (a place from 0 to the text's length), as the
    // toolkit finds them: the one before ends at or before offset, the one after begins after it.
    // At the text's end, where the toolkit's search never ends, the item at it is the last one,
    // which ends there (and is also the one before). Anything else the toolkit answers, whose
    // answers for those kinds are bounded.
    QString Find(Neighbour which, int offset, QAccessible::TextBoundaryType type, int* startOffset,
                 int* endOffset) const {
        if (type != QAccessible::WordBoundary && type != QAccessible::SentenceBoundary) {
            return Toolkits(which, offset == -2 ? cursorPosition() : offset, type, startOffset, endOffset);
        }
        const QString text = Edit()->text();
        if (offset == -2) {
            offset = cursorPosition();
        } else if (offset == -1) {
            offset = static_cast<int>(text.size());
        }
        if (text.isEmpty() || offset < 0 || offset > text.size()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        const auto kind = type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Sentence;
        const ItemPlaces found = ItemStarts(text, kind);
        const std::vector<qsizetype>& starts = found.starts;
        // The last place at or before offset where an item begins, or the text's end.
        const auto places = static_cast<qsizetype>(starts.size());
        qsizetype last = 0;
        while (last + 1 < places && starts[static_cast<std::size_t>(last) + 1] <= offset) {
            ++last;
        }
        switch (which) {
        case Neighbour::Before: {
            // The one before ends at the last place that ends or begins an item: the text's end
            // counts only where it ends one.
            const bool atEnd = last == places - 1 && !found.endEndsAnItem;
            return Item(text, starts, last - (atEnd ? 2 : 1), startOffset, endOffset);
        }
        case Neighbour::After: return Item(text, starts, last + 1, startOffset, endOffset);
        case Neighbour::At: break;
        }
        return Item(text, starts, std::min(last, places - 2), startOffset, endOffset);
    }
    QString Toolkits(Neighbour which, int offset, QAccessible::TextBoundaryType type, int* startOffset,
                     int* endOffset) const {
        if (which == Neighbour::Before) {
            return QAccessibleTextInterface::textBeforeOffset(offset, type, startOffset, endOffset);
        }
        if (which == Neighbour::After) {
            return QAccessibleTextInterface::textAfterOffset(offset, type, startOffset, endOffset);
        }
        return QAccessibleTextInterface::textAtOffset(offset, type, startOffset, endOffset);
    }
};

QAccessibleInterface* EditInterface(const QString& /*className*/, QObject* object) {
    auto* edit = qobject_cast<QLineEdit*>(object);
    const bool onForm = edit != nullptr && dynamic_cast<const FormWindow*>(edit->window()) != nullptr;
    return onForm ? new FieldInterface(edit) : nullptr;
}

} // namespace

void InstallEditAccessibility() {
    QAccessible::installFactory(&EditInterface);
}

} // namespace platform::detail
