// Shared by the tests of the deferred forms: the program's start up to its CreateForms, without
// building the queued forms, and what the forms look like once they are built.
#pragma once

#include "tests/support/ui_fixture.h"
#include "ui/help_forms.h"
#include "ui/notice_forms.h"
#include "ui/start_up.h"
#include "ui/weekday_form.h"

#include <QStringList>

#include <cstdlib>

namespace deferred_forms {

// The instance variables of the seven forms after the main one, in their creation order.
inline std::vector<platform::TForm*> HiddenInstances() {
    return {ui::AboutBox,         ui::WhatDoForm,     ui::MissingInputForm, ui::YearRangeForm,
            ui::ThirtyDaysForm,   ui::FebruaryForm,   ui::NoLettersForm};
}

inline bool AllHiddenFormsBuilt() {
    for (const platform::TForm* form : HiddenInstances()) {
        if (form == nullptr) {
            return false;
        }
    }
    return true;
}

inline bool NoHiddenFormBuilt() {
    for (const platform::TForm* form : HiddenInstances()) {
        if (form != nullptr) {
            return false;
        }
    }
    return platform::Application->Forms().size() == 1;
}

// The application's forms in their order, main form first, and whether each instance variable
// names the form at its place.
inline bool FormsInCreationOrder() {
    const auto& forms = platform::Application->Forms();
    std::vector<platform::TForm*> expected{ui::WeekdayForm};
    for (platform::TForm* form : HiddenInstances()) {
        expected.push_back(form);
    }
    if (forms.size() != expected.size()) {
        return false;
    }
    for (std::size_t i = 0; i < forms.size(); ++i) {
        if (forms[i].get() != expected[i]) {
            return false;
        }
    }
    return true;
}

// Creates the application object on the offscreen platform and runs CreateForms as the program
// does, then the QtTest object.
inline int RunFromCreateForms(int argc, char** argv, QObject& tests) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    static char program[] = "tagwender";
    char* programArgv[] = {program, nullptr};
    platform::TApplication application(1, programArgv);
    ui::CreateForms(application);
    return testing_support::RunTests(argc, argv, tests);
}

} // namespace deferred_forms
