// The Qt widgets behind the controls of forms.h. Internal to the forms layer and its tests.
#pragma once

#include "platform/qt/forms.h"
#include "platform/qt/list_box_widget.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QWidget>

class QMenuBar;
class QMenu;
class QAction;

namespace platform::detail {

// The colour a TColor names, system colours resolved from the application's palette.
QColor ToQColor(TColor color);
// The stand-in font for a design font.
QFont ToQFont(const TFontProps& font);
// A UTF-8 text as a QString, and back.
QString FromUtf8(std::string_view text);
std::string ToUtf8(const QString& text);
// A PNG picture among the resources, decoded.
QImage ReadPicture(const QString& name);
// A picture among the resources, with its drawing for scale 2 where there is one.
QIcon LoadPicture(const QString& name);
// Lines ended by '\n', as the descriptions store them, joined into one text.
QString JoinLines(const char* lines);

// Places the menu bar, if any, at the top of the window and the client area below it.
void LayOutClientArea(const TForm::Impl& impl, QSize window);

// Makes assistive technology see a sizeable form's window as a frame and a dialog form's as a
// dialog. Safe to call any number of times; needs the application object.
void InstallAccessibleRoles();
// Names each memo of the form that no label names by the form's caption: the notices have no label
// beside their text.
void NameUnlabelledMemos(const TForm& form);

// The top-level window of a form. Its close command goes through TForm::Close, Enter presses the
// form's default button and Escape does nothing.
class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm& form);
    TForm& Form() const { return form_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TForm& form_;
};

// The client area of a form, below its menu bar: it paints the form's colour.
class ClientArea : public QWidget {
public:
    explicit ClientArea(QWidget* parent) : QWidget(parent) {}
    void SetColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

class MemoWidget : public QPlainTextEdit {
public:
    MemoWidget(QWidget* parent, bool wantReturns) : QPlainTextEdit(parent), wantReturns_(wantReturns) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool wantReturns_;
};

class BevelWidget : public QWidget {
public:
    BevelWidget(QWidget* parent, TBevelStyle style) : QWidget(parent), style_(style) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBevelStyle style_;
};

class PanelWidget : public QWidget {
public:
    PanelWidget(QWidget* parent, const TPanelProps& props);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPanelBevel inner_;
    TPanelBevel outer_;
    int bevelWidth_;
    QColor color_;
};

class ImageWidget : public QWidget {
public:
    ImageWidget(QWidget* parent, const char* picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon icon_;
    QSize size_;
};

// A push button that lays out its glyph and caption by Margin and Spacing.
class BitBtnWidget : public QPushButton {
public:
    BitBtnWidget(QWidget* parent, TBitBtn& button, const QIcon& glyph, int margin, int spacing);
    TBitBtn& Button() const { return button_; }
    struct Layout {
        QRect glyph;   // empty without a glyph
        QRect caption; // the caption's text, centred vertically in it
    };
    Layout ComputeLayout() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBitBtn& button_;
    int margin_;
    int spacing_;
};

} // namespace platform::detail

namespace platform {

struct TForm::Impl {
    detail::FormWindow* window = nullptr;
    detail::ClientArea* client = nullptr;
    QMenuBar* menuBar = nullptr;
    std::vector<TBitBtn*> buttons;
    std::vector<TLabel*> namingLabels; // the labels with a FocusControl
    std::vector<TMenuItem*> menuItems; // the entries on the menu bar, by menu index
    QPoint savedPlace;
    bool tabOrderApplied = false;
};

struct TMenuItem::Impl {
    QMenu* menu = nullptr;     // the drop-down of an entry on the menu bar
    QAction* action = nullptr; // the entry itself
    int menuIndex = 0;
    std::vector<TMenuItem*> children;
};

} // namespace platform
