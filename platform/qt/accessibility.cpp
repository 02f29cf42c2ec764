// What assistive technology reads of the forms beyond Qt's own accessible widgets: the role of a
// form's window and the text it shows as its description, and a label that announces answers as
// a status bar that holds a notification. A memo's name is a setting of its description.
//
// A screen reader speaks a window's description when the window opens, but the text of an object
// without the focus only when it is a notification reported as shown, or, where the toolkit has
// them, an announcement; all are built here, and accessibility_toolkit.h says which the toolkit
// of the build takes. None of it changes what a sighted user sees, and none of it moves the focus.
#include "platform/qt/accessibility.h"

#include "platform/qt/accessibility_toolkit.h"
#include "platform/qt/form.h"
#include "platform/qt/form_p.h"
#include "platform/qt/label.h"
#include "platform/qt/widgets/form_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace platform::detail {

namespace {

// Set on the widget of a label built with Announces, before anything can ask for its interface.
constexpr char AnnouncesProperty[] = "tagwenderAnnounces";

// A text as a listener hears it: the lines a memo breaks it into are joined by a blank, and a
// word broken with a hyphen at a line's end is joined whole ("Jahr-" + "hunderts"), as is a path
// broken after a slash or backslash.
QString Speakable(const QString& text) {
    QString joined;
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty()) {
            continue;
        }
        const bool brokenWord = joined.size() >= 2 && joined.endsWith(QLatin1Char('-')) &&
                                joined.at(joined.size() - 2).isLetter() && line.at(0).isLower();
        const bool brokenPath = joined.endsWith(QLatin1Char('/')) || joined.endsWith(QLatin1Char('\\'));
        if (brokenWord) {
            joined.chop(1);
        } else if (!joined.isEmpty() && !brokenPath) {
            joined += QLatin1Char(' ');
        }
        joined += line;
    }
    return joined.simplified();
}

// The form whose window holds the widget; nullptr for a widget on no form's window.
const TForm* FormHolding(const QWidget* widget) {
    const auto* window = dynamic_cast<const FormWindow*>(widget != nullptr ? widget->window() : nullptr);
    return window != nullptr ? &window->Form() : nullptr;
}

bool NamesAControl(const TForm& form, const QLabel* label) {
    const std::vector<TLabel*>& naming = form.Internals().namingLabels;
    return std::any_of(naming.begin(), naming.end(), [label](const TLabel* l) { return l->Handle() == label; });
}

// Whether the label's caption is part of its form's description: on a dialog without memos (the
// About box), every label that names no control and announces nothing.
bool DescribesItsForm(const QLabel* label) {
    const TForm* form = FormHolding(label);
    return form != nullptr && form->BorderStyle() == TFormBorderStyle::bsDialog &&
           form->Window()->findChild<QPlainTextEdit*>() == nullptr && !NamesAControl(*form, label) &&
           !label->property(AnnouncesProperty).toBool();
}

// The text a form shows of its own: its memos' text, or the captions of the labels that describe
// it; empty for a form with neither.
QString FormDescription(const TForm& form) {
    QStringList parts;
    for (const QPlainTextEdit* memo : form.Window()->findChildren<QPlainTextEdit*>()) {
        parts.push_back(Speakable(memo->toPlainText()));
    }
    if (parts.isEmpty()) {
        for (const QLabel* label : form.Window()->findChildren<QLabel*>()) {
            if (DescribesItsForm(label)) {
                parts.push_back(Speakable(label->text()));
            }
        }
    }
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

// The line of static text inside a dialog that holds the text the dialog shows of its own, where
// the dialog tells it so (DialogTextAsLine): it stands where the dialog's first memo stands, or
// where the dialog stands, and lives as long as the dialog's interface.
class FormTextInterface : public QAccessibleInterface {
public:
    explicit FormTextInterface(QAccessibleWidget* window) : window_(window) {}

    bool isValid() const override { return window_->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_->window(); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = window_->state().invisible;
        state.readOnly = true;
        return state;
    }
    QRect rect() const override {
        const auto* memo = Window()->findChild<QPlainTextEdit*>();
        return memo != nullptr ? QRect(memo->mapToGlobal(QPoint(0, 0)), memo->size()) : window_->rect();
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? FormDescription(Window()->Form()) : QString();
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QAccessibleInterface* parent() const override { return window_; }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }

private:
    const FormWindow* Window() const { return static_cast<const FormWindow*>(window_->object()); }

    QAccessibleWidget* window_; // outlives this line, which it deletes
};

// A form's window: a frame or a dialog, described by the text it shows, or, on a dialog that tells
// it as a line (DialogTextAsLine), holding that line after its widgets.
class FormWindowInterface : public QAccessibleWidget {
public:
    explicit FormWindowInterface(FormWindow* window)
        : QAccessibleWidget(window),
          text_(DialogTextAsLine ? QAccessible::registerAccessibleInterface(new FormTextInterface(this)) : 0) {}
    ~FormWindowInterface() override {
        if (text_ != 0) {
            QAccessible::deleteAccessibleInterface(text_);
        }
    }
    FormWindowInterface(const FormWindowInterface&) = delete;
    FormWindowInterface& operator=(const FormWindowInterface&) = delete;

    // Asked each time: the window's title is set, and may be reported, before its form is built.
    QAccessible::Role role() const override { return IsDialog() ? QAccessible::Dialog : QAccessible::Window; }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description) {
            return TextLine() != nullptr ? QString() : FormDescription(Form());
        }
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + (TextLine() != nullptr ? 1 : 0); }
    QAccessibleInterface* child(int index) const override {
        QAccessibleInterface* line = TextLine();
        return line != nullptr && index == QAccessibleWidget::childCount() ? line : QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        QAccessibleInterface* line = TextLine();
        return line != nullptr && child == line ? QAccessibleWidget::childCount() : QAccessibleWidget::indexOfChild(child);
    }

    // The line that holds the dialog's text, where it has one: a dialog that tells its text so and
    // shows any; nullptr otherwise.
    QAccessibleInterface* TextLine() const {
        if (text_ == 0 || !IsDialog() || FormDescription(Form()).isEmpty()) {
            return nullptr;
        }
        return QAccessible::accessibleInterface(text_);
    }

private:
    const TForm& Form() const { return static_cast<FormWindow*>(widget())->Form(); }
    bool IsDialog() const { return Form().BorderStyle() == TFormBorderStyle::bsDialog; }

    QAccessible::Id text_; // 0 where dialogs tell their text as their description
};

// A label: static text named by its caption. A label that describes its form says so by a
// relation to the form's window, so that a screen reader reads it once, in the window's
// description, rather than again on its own.
class LabelInterface : public QAccessibleWidget {
public:
    explicit LabelInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? static_cast<QLabel*>(widget())->text() : name;
        }
        return QAccessibleWidget::text(t);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
        auto related = QAccessibleWidget::relations(match);
        const auto* label = static_cast<QLabel*>(widget());
        if ((match & QAccessible::Labelled) && DescribesItsForm(label)) {
            related.append({QAccessible::queryAccessibleInterface(label->window()), QAccessible::Labelled});
        }
        return related;
    }
};

// An announcing label: a status bar that holds a notification, which holds the label's caption
// as a line of static text. A screen reader speaks a notification inside a status bar without a
// role word before it, shows the text inside the notification on a braille display, and reads
// the status bar again at its command; the bar and the notification have no name, so that the
// line is read once. The two objects inside have no widget of their own: they take the label's
// place and showing state, and live as long as the bar's interface, which Qt ends with the label.
class AnswerBarInterface : public QAccessibleWidget {
public:
    explicit AnswerBarInterface(QLabel* label);
    ~AnswerBarInterface() override;
    AnswerBarInterface(const AnswerBarInterface&) = delete;
    AnswerBarInterface& operator=(const AnswerBarInterface&) = delete;

    QAccessibleInterface* Notification() const { return QAccessible::accessibleInterface(notification_); }
    QAccessibleInterface* Line() const { return QAccessible::accessibleInterface(line_); }
    QString Caption() const { return static_cast<const QLabel*>(widget())->text(); }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override { return index == 0 ? Notification() : nullptr; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child == Notification() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        return rect().contains(x, y) ? Notification() : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? widget()->accessibleName() : QAccessibleWidget::text(t);
    }

private:
    QAccessible::Id notification_;
    QAccessible::Id line_;
};

// The notification inside an announcing label's status bar, or the line of text inside the
// notification. The line offers its caption as read-only text too, which a screen reader reads
// when asked for the status bar.
class AnswerPartInterface : public QAccessibleInterface, public QAccessibleTextInterface {
public:
    AnswerPartInterface(AnswerBarInterface* bar, QAccessible::Role role) : bar_(bar), role_(role) {}

    bool isValid() const override { return bar_->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_->window(); }
    QAccessible::Role role() const override { return role_; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = bar_->state().invisible;
        state.readOnly = role_ == QAccessible::StaticText;
        return state;
    }
    QRect rect() const override { return bar_->rect(); }
    QString text(QAccessible::Text t) const override {
        return IsLine() && t == QAccessible::Name ? bar_->Caption() : QString();
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}

    QAccessibleInterface* parent() const override {
        return role_ == QAccessible::Notification ? bar_ : bar_->Notification();
    }
    int childCount() const override { return role_ == QAccessible::Notification ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && role_ == QAccessible::Notification ? bar_->Line() : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child == this->child(0) ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* line = child(0);
        return line != nullptr && line->rect().contains(x, y) ? line : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return IsLine() && type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    }

    // The text: the caption, which has no caret and no selection.
    void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    QString text(int startOffset, int endOffset) const override {
        const QString caption = bar_->Caption();
        const int start = std::clamp(startOffset, 0, static_cast<int>(caption.size()));
        const int end = endOffset < 0 ? static_cast<int>(caption.size())
                                      : std::clamp(endOffset, start, static_cast<int>(caption.size()));
        return caption.mid(start, end - start);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override {
        int start = 0;
        int end = 0;
        Piece(offset, boundaryType, &start, &end);
        return start > 0 ? Piece(start - 1, boundaryType, startOffset, endOffset) : Nothing(startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override {
        int start = 0;
        int end = 0;
        Piece(offset, boundaryType, &start, &end);
        return end > offset && end < characterCount() ? Piece(end, boundaryType, startOffset, endOffset)
                                                      : Nothing(startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        return Piece(offset, boundaryType, startOffset, endOffset);
    }
    int characterCount() const override { return static_cast<int>(bar_->Caption().size()); }
    QRect characterRect(int /*offset*/) const override { return rect(); }
    int offsetAtPoint(const QPoint& /*point*/) const override { return 0; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    bool IsLine() const { return role_ == QAccessible::StaticText; }

    // The character, word or whole caption (a caption is one line) at offset; at or past the end,
    // nothing, at the end. Every piece that is not empty is longer than nothing, so a reader that
    // walks the text piece by piece ends.
    QString Piece(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const {
        const QString caption = bar_->Caption();
        const int size = static_cast<int>(caption.size());
        if (offset < 0 || offset >= size) {
            return Nothing(startOffset, endOffset);
        }
        int start = 0;
        int end = size;
        if (boundaryType == QAccessible::CharBoundary) {
            start = offset;
            end = offset + 1;
        } else if (boundaryType == QAccessible::WordBoundary) {
            QTextBoundaryFinder words(QTextBoundaryFinder::Word, caption);
            words.setPosition(offset);
            start = words.isAtBoundary() ? offset : static_cast<int>(words.toPreviousBoundary());
            words.setPosition(offset);
            end = static_cast<int>(words.toNextBoundary());
            start = std::max(start, 0);
            end = end <= start ? size : end;
        }
        *startOffset = start;
        *endOffset = end;
        return caption.mid(start, end - start);
    }
    QString Nothing(int* startOffset, int* endOffset) const {
        *startOffset = *endOffset = characterCount();
        return {};
    }

    AnswerBarInterface* bar_; // outlives this part, which it deletes
    QAccessible::Role role_;
};

// Makes a part of the bar, which the bar deletes; returns its id.
QAccessible::Id NewPart(AnswerBarInterface* bar, QAccessible::Role role) {
    return QAccessible::registerAccessibleInterface(new AnswerPartInterface(bar, role));
}

AnswerBarInterface::AnswerBarInterface(QLabel* label)
    : QAccessibleWidget(label, QAccessible::StatusBar), notification_(NewPart(this, QAccessible::Notification)),
      line_(NewPart(this, QAccessible::StaticText)) {}

AnswerBarInterface::~AnswerBarInterface() {
    QAccessible::deleteAccessibleInterface(line_);
    QAccessible::deleteAccessibleInterface(notification_);
}

// The accessible interface of a form's window or of a label on a form; nullptr for any other
// object, which leaves it to the factories installed before this one (Qt's own for its widgets).
QAccessibleInterface* FormInterface(const QString& /*className*/, QObject* object) {
    if (auto* window = dynamic_cast<FormWindow*>(object)) {
        return new FormWindowInterface(window);
    }
    if (auto* label = qobject_cast<QLabel*>(object); label != nullptr && FormHolding(label) != nullptr) {
        if (label->property(AnnouncesProperty).toBool()) {
            return new AnswerBarInterface(label);
        }
        return new LabelInterface(label);
    }
    return nullptr;
}

AccessibleEventListener listener = nullptr;

// Reports an event about the accessible object target, which stands for source, to assistive
// technology where any listens, and about source to the listener.
void Notify(QObject* source, QAccessibleInterface* target, QAccessible::Event event) {
    if (listener != nullptr) {
        listener(source, event);
    }
    if (QAccessible::isActive() && target != nullptr) {
        QAccessibleEvent notice(target, event);
        QAccessible::updateAccessibility(&notice);
    }
}

} // namespace

void InstallAccessibleInterfaces() {
    // The factory installed last is asked first; installing the same one again does nothing.
    QAccessible::installFactory(&FormInterface);
}

void SetAccessibleEventListener(AccessibleEventListener newListener) {
    listener = newListener;
}

void MarkAnnouncing(QLabel* label) {
    label->setProperty(AnnouncesProperty, true);
}

void Announce(QLabel* label) {
    if (listener != nullptr) {
        listener(label, AnnouncingEvent);
    }
    auto* bar = dynamic_cast<AnswerBarInterface*>(QAccessible::queryAccessibleInterface(label));
    if (!QAccessible::isActive() || bar == nullptr) {
        return;
    }
    if constexpr (ToolkitAnnounces) {
        SendAnnouncement(bar, bar->Caption());
    } else {
        // A notification reported as shown is what such a screen reader speaks wherever the focus is.
        QAccessibleEvent shown(bar->Notification(), QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

void ReportCaptionChange(QLabel* label) {
    // A reader that keeps the line's text learns of the new one; the bar's own name stays empty.
    if (!QAccessible::isActive() || !label->property(AnnouncesProperty).toBool()) {
        return;
    }
    if (auto* bar = dynamic_cast<AnswerBarInterface*>(QAccessible::queryAccessibleInterface(label))) {
        QAccessibleEvent renamed(bar->Line(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
}

void ReportMemoEditsAsDescriptionChanges(const TForm& form) {
    QWidget* window = form.Window();
    for (QPlainTextEdit* memo : window->findChildren<QPlainTextEdit*>()) {
        // The window's description, or the line that holds the dialog's text, is the memo's text: a
        // reader that keeps it learns of each edit.
        QObject::connect(memo, &QPlainTextEdit::textChanged, window, [window] {
            QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(window);
            const auto* formWindow = dynamic_cast<FormWindowInterface*>(interface);
            if (QAccessibleInterface* line = formWindow != nullptr ? formWindow->TextLine() : nullptr) {
                Notify(window, line, QAccessible::NameChanged);
            } else {
                Notify(window, interface, QAccessible::DescriptionChanged);
            }
        });
    }
}

} // namespace platform::detail
