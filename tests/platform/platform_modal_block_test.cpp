// A form that another form's modal display blocks takes no action from assistive technology: the
// accessible actions and text interfaces of its buttons, menu entries, list rows, fields and memos
// are driven here as a screen reader's bridge drives them, on real widgets, while a modal probe
// form is up; each is refused as a mouse click is, and works again once the display has ended.
#include "tests/platform/test_forms.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <functional>
#include <typeinfo>

using namespace testing_support;
using namespace test_forms;

namespace {

// Long enough for a press asked of a button, which the toolkit carries out 100 ms later.
constexpr int SettleMs = 300;

// The forms a modal display blocks: a dialog with every button kind, a list and a field; a window
// with a menu bar; a dialog with memos.
struct Blocked {
    TProbeForm probe;
    TMenuForm menus;
    TMemoForm memos;

    // Everything the actions below could change, to compare before and after.
    struct State {
        int okClicks, closeClicks, helpClicks, fileOpens, helpOpens, topicChoices, listIndex;
        std::string edit, memo;
        bool probeVisible;
        int visibleWindows;
        bool operator==(const State&) const = default;
    };
    State Now() const {
        return {probe.okClicks,  probe.closeClicks, probe.helpClicks, menus.fileOpens,
                menus.helpOpens, menus.topicChoices, probe.List.ItemIndex(), probe.Edit.Text(),
                memos.Editable.Text(), probe.Visible(), static_cast<int>(VisibleWindows().size())};
    }
};

QAccessibleInterface* AccessibleOf(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    Q_ASSERT(iface != nullptr);
    return iface;
}

void Act(QAccessibleInterface* iface, const QString& action) {
    QVERIFY(iface != nullptr && iface->actionInterface() != nullptr);
    QVERIFY2(iface->actionInterface()->actionNames().contains(action), qPrintable(action));
    iface->actionInterface()->doAction(action);
}

// The accessible entry of the menu bar at index, or of the drop-down of the entry at index.
QAccessibleInterface* MenuBarEntry(const TMenuForm& form, int index) {
    return AccessibleOf(MenuBarOf(form))->child(index);
}

using Attempt = std::function<void(Blocked&)>;

} // namespace

Q_DECLARE_METATYPE(Attempt)

class ModalBlockTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ResetProbes(); }

    void everyAccessibleActionOnABlockedFormIsRefused_data() {
        QTest::addColumn<Attempt>("attempt");
        const QString press = QAccessibleActionInterface::pressAction();
        QTest::newRow("OK pressed") << Attempt([press](Blocked& b) { Act(AccessibleOf(b.probe.OKBtn.Handle()), press); });
        QTest::newRow("Close pressed")
            << Attempt([press](Blocked& b) { Act(AccessibleOf(b.probe.CloseBtn.Handle()), press); });
        QTest::newRow("Help pressed")
            << Attempt([press](Blocked& b) { Act(AccessibleOf(b.probe.HelpBtn.Handle()), press); });
        QTest::newRow("drop-down opened") << Attempt([](Blocked& b) {
            Act(MenuBarEntry(b.menus, 0), QAccessibleActionInterface::showMenuAction());
        });
        QTest::newRow("drop-down entry chosen") << Attempt([press](Blocked& b) {
            Act(AccessibleOf(MenuOf(b.menus.HelpItem))->child(0), press);
        });
        QTest::newRow("list row toggled") << Attempt([](Blocked& b) {
            Act(AccessibleOf(b.probe.List.Handle())->child(1), QAccessibleActionInterface::toggleAction());
        });
        QTest::newRow("list row selected through the table") << Attempt([](Blocked& b) {
            AccessibleOf(b.probe.List.Handle())->tableInterface()->selectRow(1);
        });
        QTest::newRow("field's value set") << Attempt([](Blocked& b) {
            AccessibleOf(b.probe.Edit.Handle())->setText(QAccessible::Value, QStringLiteral("1999"));
        });
        QTest::newRow("field's text replaced") << Attempt([](Blocked& b) {
            AccessibleOf(b.probe.Edit.Handle())->editableTextInterface()->replaceText(0, 2, QStringLiteral("99"));
        });
        QTest::newRow("field's text inserted") << Attempt([](Blocked& b) {
            AccessibleOf(b.probe.Edit.Handle())->editableTextInterface()->insertText(1, QStringLiteral("9"));
        });
        QTest::newRow("field's text deleted") << Attempt([](Blocked& b) {
            AccessibleOf(b.probe.Edit.Handle())->editableTextInterface()->deleteText(0, 1);
        });
        QTest::newRow("memo's text inserted") << Attempt([](Blocked& b) {
            AccessibleOf(b.memos.Editable.Handle())->editableTextInterface()->insertText(0, QStringLiteral("x"));
        });
        QTest::newRow("memo's value set") << Attempt([](Blocked& b) {
            AccessibleOf(b.memos.Editable.Handle())->setText(QAccessible::Value, QStringLiteral("neu"));
        });
    }

    // While a modal form is up, the attempt changes nothing anywhere, and the modal display goes
    // on until its own OK ends it. Afterwards the same attempt is carried out.
    void everyAccessibleActionOnABlockedFormIsRefused() {
        QFETCH(Attempt, attempt);
        Blocked blocked;
        blocked.probe.Edit.SetText("12");
        for (TForm* form : std::initializer_list<TForm*>{&blocked.probe, &blocked.menus, &blocked.memos}) {
            form->Show();
        }
        TProbeForm modal;
        Blocked::State before{};
        Blocked::State during{};
        bool modalAfter = false;
        WhenModal([&](QWidget*) {
            QTest::qWait(SettleMs);
            before = blocked.Now();
            attempt(blocked);
            QTest::qWait(SettleMs);
            during = blocked.Now();
            modalAfter = modal.Modal() && modal.Visible() && QApplication::activeModalWidget() == modal.Window();
            modal.OKBtn.Click();
        });
        QCOMPARE(modal.ShowModal(), mrOk);
        QVERIFY(modalAfter);
        QVERIFY(during == before);

        // With the display over, the same attempt goes through.
        attempt(blocked);
        QTest::qWait(SettleMs);
        while (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        QVERIFY(!(blocked.Now() == before));
        for (TForm* form : std::initializer_list<TForm*>{&blocked.probe, &blocked.menus, &blocked.memos}) {
            form->Close();
        }
    }

    // A press that a blocked form refused stays refused when the modal display ends before the
    // toolkit would have carried it out.
    void aRefusedPressStaysRefusedAfterTheDisplayEnds() {
        TProbeForm probe;
        probe.Show();
        TProbeForm modal;
        WhenModal([&](QWidget*) {
            Act(AccessibleOf(probe.HelpBtn.Handle()), QAccessibleActionInterface::pressAction());
            modal.OKBtn.Click();
        });
        modal.ShowModal();
        QTest::qWait(SettleMs);
        QCOMPARE(probe.helpClicks, 0);
        probe.Close();
    }

    // The modal form itself takes every action, and a modal display shown from inside it blocks it
    // in turn.
    void theModalFormTakesActionsUntilAnotherBlocksIt() {
        TProbeForm outer;
        TProbeForm inner;
        int outerHelpWhileInner = -1;
        WhenModal([&](QWidget*) {
            Act(AccessibleOf(outer.List.Handle())->child(2), QAccessibleActionInterface::toggleAction());
            AccessibleOf(outer.Edit.Handle())->setText(QAccessible::Value, QStringLiteral("2000"));
            WhenModal([&](QWidget*) {
                Act(AccessibleOf(outer.HelpBtn.Handle()), QAccessibleActionInterface::pressAction());
                QTest::qWait(SettleMs);
                outerHelpWhileInner = outer.helpClicks;
                inner.OKBtn.Click();
            });
            inner.ShowModal();
            Act(AccessibleOf(outer.HelpBtn.Handle()), QAccessibleActionInterface::pressAction());
            QTest::qWait(SettleMs);
            outer.OKBtn.Click();
        });
        QCOMPARE(outer.ShowModal(), mrOk);
        QCOMPARE(outer.List.ItemIndex(), 2);
        QCOMPARE(outer.Edit.Text(), std::string("2000"));
        QCOMPARE(outerHelpWhileInner, 0);
        QCOMPARE(outer.helpClicks, 1);
    }

    // The button that refuses a blocked press reads as the toolkit's push button does, with the
    // same caption, in each state a button can be in.
    void aButtonReadsAsTheToolkitsPushButton() {
        TProbeForm form;
        form.Show();
        Activate(form.Window());
        for (TBitBtn* button : {&form.OKBtn, &form.CloseBtn, &form.HelpBtn}) {
            auto* ours = static_cast<QPushButton*>(button->Handle());
            QPushButton toolkits(ours->text(), ours->parentWidget());
            toolkits.setGeometry(ours->geometry().translated(0, 40));
            toolkits.setAutoDefault(ours->autoDefault());
            toolkits.setDefault(ours->isDefault());
            toolkits.show();
            for (const bool down : {false, true}) {
                ours->setDown(down);
                toolkits.setDown(down);
                QAccessibleInterface* a = AccessibleOf(ours);
                QAccessibleInterface* b = AccessibleOf(&toolkits);
                const QString what = ours->text() + (down ? QStringLiteral(" down") : QString());
                QVERIFY(typeid(*a) != typeid(*b)); // the layer's against the toolkit's
                QCOMPARE(a->role(), b->role());
                for (const auto t : {QAccessible::Name, QAccessible::Description, QAccessible::Accelerator,
                                     QAccessible::Help, QAccessible::Value}) {
                    QVERIFY2(a->text(t) == b->text(t), qPrintable(what + QStringLiteral(": ") + a->text(t)));
                }
                const QAccessible::State sa = a->state();
                const QAccessible::State sb = b->state();
                QVERIFY2(std::memcmp(&sa, &sb, sizeof sa) == 0, qPrintable(what));
                QCOMPARE(a->actionInterface()->actionNames(), b->actionInterface()->actionNames());
                for (const QString& action : b->actionInterface()->actionNames()) {
                    QCOMPARE(a->actionInterface()->keyBindingsForAction(action),
                             b->actionInterface()->keyBindingsForAction(action));
                }
            }
            ours->setDown(false);
        }
        form.Close();
    }

    // No control of a blocked form takes the focus through assistive technology: none offers to,
    // and one asked by the name it offered before refuses; afterwards each offers it and takes it.
    // (A list offers no action of its own, as the toolkit's list.)
    void noControlOfABlockedFormTakesTheFocus() {
        TProbeForm probe;
        probe.Show();
        const QString setFocus = QAccessibleActionInterface::setFocusAction();
        const std::initializer_list<TWinControl*> controls{&probe.OKBtn, &probe.CloseBtn, &probe.HelpBtn, &probe.Edit};
        QWidget* focusBefore = nullptr;
        QStringList offered;
        QStringList tookIt;
        TProbeForm modal;
        WhenModal([&](QWidget*) {
            focusBefore = probe.Window()->focusWidget();
            for (TWinControl* control : controls) {
                QAccessibleActionInterface* actions = AccessibleOf(control->Handle())->actionInterface();
                if (actions->actionNames().contains(setFocus)) {
                    offered << control->Handle()->metaObject()->className();
                }
                actions->doAction(setFocus);
                if (probe.Window()->focusWidget() != focusBefore) {
                    tookIt << control->Handle()->metaObject()->className();
                }
            }
            modal.OKBtn.Click();
        });
        modal.ShowModal();
        QCOMPARE(offered, QStringList());
        QCOMPARE(tookIt, QStringList());
        Activate(probe.Window());
        for (TWinControl* control : controls) {
            Act(AccessibleOf(control->Handle()), setFocus);
            QCOMPARE(probe.Window()->focusWidget(), control->Handle());
        }
        probe.Close();
    }

    // The program may still set a field's text on a blocked form: only outside input is refused.
    void theProgramSetsTextOnABlockedForm() {
        TProbeForm probe;
        probe.Show();
        TProbeForm modal;
        WhenModal([&](QWidget*) {
            probe.Edit.SetText("1901");
            modal.OKBtn.Click();
        });
        modal.ShowModal();
        QCOMPARE(probe.Edit.Text(), std::string("1901"));
        probe.Close();
    }
};

int main(int argc, char** argv) {
    ModalBlockTest tests;
    return RunWithProbeForms(argc, argv, tests);
}

#include "platform_modal_block_test.moc"
