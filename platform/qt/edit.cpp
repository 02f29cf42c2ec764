#include "platform/qt/edit.h"

#include "platform/qt/control_p.h"
#include "platform/qt/conversions.h"
#include "platform/qt/edit_accessible.h"
#include "platform/qt/modality.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QValidator>

namespace platform {

namespace {

// A field's widget, made once assistive technology can find the field's own interface.
QLineEdit* NewField(QWidget* parent) {
    detail::InstallEditAccessibility();
    return new QLineEdit(parent);
}

// A control character (the C0 set with tab and line breaks, DEL, the C1 set): the field shows
// none of them as a character of its own, so none may stand in its text.
bool IsControl(QChar c) {
    return c.category() == QChar::Other_Control;
}

// Takes control characters out of every text the field is given, however it comes (typed,
// pasted, dropped, from an input method or from assistive technology), keeping the cursor after
// the same visible characters. Everything else is acceptable: the field takes text of any kind.
class WithoutControlCharacters : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        qsizetype kept = 0;
        int cursor = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (!IsControl(input.at(i))) {
                input[kept++] = input.at(i);
            } else if (i < pos) {
                --cursor;
            }
        }
        input.truncate(kept);
        pos = cursor;
        return Acceptable;
    }
};

// Pastes the clipboard's text without its control characters, as the field's own paste does
// otherwise: at the cursor, in place of the selection, cut to the room the maximum length leaves.
// Cleaned first and cut then, so that "19\n99" pastes as "1999" where the validator alone would
// see only the cut "19\n9".
void PasteVisible(QLineEdit& edit, QClipboard::Mode mode) {
    QString text = QGuiApplication::clipboard()->text(mode);
    text.removeIf(IsControl);
    if (!text.isEmpty() || edit.hasSelectedText()) {
        edit.insert(text);
    }
}

// Sends the field's paste commands (the paste key, the context menu's entry, the middle button
// on a system with a selection) to PasteVisible.
class PasteFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto& edit = static_cast<QLineEdit&>(*watched);
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) && !edit.isReadOnly()) {
                PasteVisible(edit, QClipboard::Clipboard);
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton && !edit.isReadOnly() &&
                QGuiApplication::clipboard()->supportsSelection()) {
                edit.deselect();
                PasteVisible(edit, QClipboard::Selection);
                return true;
            }
            return false;
        case QEvent::ContextMenu:
            return ShowContextMenu(edit, static_cast<QContextMenuEvent&>(*event));
        default:
            return false;
        }
    }

private:
    // The paste entry of the field's context menu: the entry named so, where the toolkit names
    // its entries (Qt 6.4 does not), else the entry whose text ends in the paste key, as the
    // toolkit writes it there.
    static QAction* PasteEntry(const QMenu& menu) {
        const QString key = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction* action : menu.actions()) {
            if (action->objectName() == QLatin1String("edit-paste") || action->text().endsWith(key)) {
                return action;
            }
        }
        return nullptr;
    }

    // The field's own context menu, with its paste entry pasting through PasteVisible. Where
    // the toolkit names no such entry, the field shows its menu itself.
    static bool ShowContextMenu(QLineEdit& edit, const QContextMenuEvent& event) {
        QMenu* menu = edit.createStandardContextMenu();
        if (menu == nullptr) {
            return false;
        }
        QAction* paste = PasteEntry(*menu);
        if (paste == nullptr) {
            delete menu;
            return false;
        }
        QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
        QObject::connect(paste, &QAction::triggered, &edit, [&edit] { PasteVisible(edit, QClipboard::Clipboard); });
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event.globalPos());
        return true;
    }
};

} // namespace

TEdit::TEdit(TWinControl* parent, const TEditProps& props)
    : TWinControl(parent, NewField(parent->ClientHandle()), props.TabOrder) {
    auto* edit = static_cast<QLineEdit*>(Handle());
    detail::Place(edit, props);
    if (props.MaxLength > 0) {
        edit->setMaxLength(props.MaxLength);
    }
    edit->setValidator(new WithoutControlCharacters(edit));
    edit->installEventFilter(new PasteFilter(edit));
    edit->setText(QString::fromUtf8(props.Text));
    detail::RefuseTextChangesWhileBlocked(edit);
}

std::string TEdit::Text() const {
    return detail::ToUtf8(static_cast<QLineEdit*>(Handle())->text());
}

void TEdit::SetText(std::string_view text) {
    detail::SetProgramText(static_cast<QLineEdit*>(Handle()), detail::FromUtf8(text));
}

int TEdit::MaxLength() const {
    return static_cast<QLineEdit*>(Handle())->maxLength();
}

} // namespace platform
